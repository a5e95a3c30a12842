// Song lengths learned one file at a time: what a self-check root records
// without measuring, and that a probe refused by a full lane still ends.
#include "singers/singer_access.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>

namespace kolo::qtquick {
namespace {

const QStringList kPaths{"/media/a.MP3", "/media/b.cdg", "/media/c.flac"};

class DurationProbes : public SingerTest {};

TEST_F(DurationProbes, SelfCheckRootCachesEveryWaitingPathAsUnknownAtOnce) {
  access_->durations().probeList = kPaths;
  const quint32 revision = access_->durations().revision;
  const qint64 generation = access_->durations().generation;
  access_->loadNextQueueDuration();
  EXPECT_EQ(access_->durations().cache,
            (QHash<QString, qint64>{{kPaths[0], 0}, {kPaths[1], 0}, {kPaths[2], 0}}));
  EXPECT_EQ(access_->durations().revision, revision + 3);
  EXPECT_EQ(access_->durations().generation, generation);
  EXPECT_TRUE(access_->durations().probeList.isEmpty());
  EXPECT_TRUE(access_->durationProbePath().isEmpty());
}

TEST_F(DurationProbes, OneAtATimeAndAFullLaneStillEndsEachProbe) {
  qputenv("KOLO_WORKFLOW_SMOKE", "1");
  // Two running jobs that hold the lane's threads, then 32 waiting ones.
  std::atomic_bool release = false;
  KoloMediaWorkQueue& queue = access_->workQueue();
  const auto hold = [&release] {
    while (!release.load()) QThread::msleep(2);
    return QVariantMap{};
  };
  for (int i = 0; i < 2 + 32; ++i) queue.submit(hold, [](const QVariantMap&) {}, KoloMediaWorkQueue::GeneralLane);

  access_->durations().probeList = kPaths;
  access_->loadNextQueueDuration();
  EXPECT_EQ(access_->durationProbePath(), kPaths[0]);

  // A second call while one runs changes nothing.
  const qint64 generation = access_->durations().generation;
  access_->loadNextQueueDuration();
  EXPECT_EQ(access_->durations().generation, generation);
  EXPECT_EQ(access_->durations().probeList, kPaths.mid(1));

  // The refused read settles its path as unknown and the next one starts.
  EXPECT_TRUE(QTest::qWaitFor([&] { return access_->durations().cache.contains(kPaths[0]); }, 5000));
  EXPECT_EQ(access_->durations().cache.value(kPaths[0]), 0);
  EXPECT_EQ(access_->durationProbePath(), kPaths[1]);

  release = true;
  EXPECT_TRUE(QTest::qWaitFor([&] { return access_->durations().cache.size() == 3; }, 10000));
  EXPECT_TRUE(access_->durationProbePath().isEmpty());
  queue.waitForAll();
  QCoreApplication::processEvents();
  qunsetenv("KOLO_WORKFLOW_SMOKE");
}

}  // namespace
}  // namespace kolo::qtquick
