// A save killed at any moment leaves the last acknowledged snapshot or a
// newer one, whole, and a lock the next process can take.
#include "crash_harness.h"

namespace kolo::qtquick {
namespace {

TEST(RecoveryCrash, KilledAtRandomMomentsOfSmallSaves) {
  std::mt19937_64 random(crash::crashSeed());
  int acknowledged = 0;
  for (int i = 0; i < 200 && !HasFailure(); ++i) acknowledged += crash::killAndVerify(random, false).lastAck > 0;
  EXPECT_EQ(acknowledged, 200);
}

TEST(RecoveryCrash, KilledInsideLargeWrites) {
  std::mt19937_64 random(crash::crashSeed());
  for (int i = 0; i < 4 && !HasFailure(); ++i) crash::killAndVerify(random, true);
}

TEST(RecoveryCrash, KilledWhileArchivingListsOnlyWholeRecords) {
  std::mt19937_64 random(crash::crashSeed());
  int archived = 0;
  for (int i = 0; i < 30 && !HasFailure(); ++i) archived += crash::killArchiverAndVerify(random);
  EXPECT_GE(archived, 30) << "the child archives before it is killed";
}

// Exact points: the N-th call of each step of a save is killed by strace,
// with no hook in the writer.
TEST(RecoveryCrash, KilledAtEachStepOfASave) {
  if (QStandardPaths::findExecutable("strace").isEmpty()) GTEST_SKIP() << "strace is not installed";
  std::mt19937_64 random(0);
  int killedAfterASave = 0;
  const struct {
    const char* call;
    int first;
    int last;
  } steps[] = {{"write", 1, 40}, {"fdatasync", 1, 7}, {"rename", 1, 6}, {"fsync", 1, 6}};
  for (const auto& step : steps) {
    for (int n = step.first; n <= step.last && !HasFailure(); ++n) {
      const QString inject = QStringLiteral("inject=%1:signal=KILL:when=%2").arg(step.call).arg(n);
      SCOPED_TRACE(inject.toStdString());
      const crash::Outcome outcome = crash::killAndVerify(
          random, false,
          {"strace", "-f", "-qq", "-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(step.call), "-e", inject});
      if (outcome.saved > 0) ++killedAfterASave;
    }
  }
  EXPECT_GT(killedAfterASave, 10) << "the kills reach into the saves";
}

}  // namespace
}  // namespace kolo::qtquick
