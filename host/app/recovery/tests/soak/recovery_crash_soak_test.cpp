// The kill -9 run at length, by hand: KOLO_CRASH_SEED replays one run.
#include "crash_harness.h"

namespace kolo::qtquick {
namespace {

TEST(RecoveryCrashSoak, FiveThousandKills) {
  std::mt19937_64 random(crash::crashSeed());
  for (int i = 0; i < 5000 && !HasFailure(); ++i) crash::killAndVerify(random, i % 50 == 49);
}

}  // namespace
}  // namespace kolo::qtquick
