// Long runs, labelled "soak" and run by hand (ctest -L soak).
#include "core_event/random_run.h"

#include <gtest/gtest.h>

namespace kolo::core {
namespace {

TEST(RandomSequenceSoak, InvariantsHoldAfterEveryCommand) { random_run::runRandomSequence(20261217, 100000); }

}  // namespace
}  // namespace kolo::core
