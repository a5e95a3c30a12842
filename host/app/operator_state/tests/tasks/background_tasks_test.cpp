// The operator state's submit operation: lanes, the outstanding count and
// what happens to results around shutdown.
#include "tasks/test_access.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace kolo::qtquick {
namespace {

// Holds lane work until released.
class Gate {
 public:
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

class BackgroundTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    // Start-up submits its own tasks; start from an idle queue.
    ASSERT_TRUE(processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }));
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(BackgroundTasks, FifthWaitingJobOnLaneZeroIsRefusedLater) {
  OperatorStateTestAccess access(*state_);
  Gate gate;
  QList<QVariantMap> results;
  access.runMediaCheck([&gate] { gate.wait(); return QVariantMap{{"ran", true}}; },
                       [&results](const QVariantMap& r) { results.append(r); }, KoloMediaWorkQueue::WaitedLane);
  for (int i = 0; i < 5; ++i) {
    access.runMediaCheck([] { return QVariantMap{{"ran", true}}; },
                         [&results](const QVariantMap& r) { results.append(r); },
                         KoloMediaWorkQueue::WaitedLane);
  }
  EXPECT_TRUE(results.isEmpty()) << "a refusal is never delivered inside the submit";
  EXPECT_EQ(state_->outstandingTaskCount(), 6);
  EXPECT_TRUE(state_->mediaLibraryBusy());
  ASSERT_TRUE(processEventsUntil([&] { return results.size() == 1; }));
  EXPECT_EQ(results.first(), (QVariantMap{{"error", "Media work queue is full"}, {"cancelled", false}}));
  gate.release();
  ASSERT_TRUE(processEventsUntil([&] { return results.size() == 6; }));
  EXPECT_EQ(state_->outstandingTaskCount(), 0);
  EXPECT_FALSE(state_->mediaLibraryBusy());
}

TEST_F(BackgroundTasks, FailingWorkReportsOnlyAnError) {
  OperatorStateTestAccess access(*state_);
  const std::pair<std::function<QVariantMap()>, QVariantMap> cases[] = {
      {[]() -> QVariantMap { throw std::runtime_error("disk went away"); },
       QVariantMap{{"error", "disk went away"}}},
      {[]() -> QVariantMap { throw 42; }, QVariantMap{{"error", "Media check failed"}}},
  };
  for (const auto& [work, expected] : cases) {
    QVariantMap result;
    bool done = false;
    access.runMediaCheck(work, [&](const QVariantMap& r) { result = r; done = true; },
                         KoloMediaWorkQueue::GeneralLane);
    ASSERT_TRUE(processEventsUntil([&] { return done; }));
    EXPECT_EQ(result, expected);
  }
  EXPECT_EQ(state_->outstandingTaskCount(), 0);
}

TEST_F(BackgroundTasks, CancelledJobsNeverRunTheirWork) {
  OperatorStateTestAccess access(*state_);
  Gate gate;
  std::atomic_int ran{0};
  QList<QVariantMap> results;
  const auto record = [&results](const QVariantMap& r) { results.append(r); };
  // Cancelled before its lane had a free thread: answered when its turn comes.
  access.runMediaCheck([&] { gate.wait(); return QVariantMap(); }, record, KoloMediaWorkQueue::WaitedLane);
  auto waiting = std::make_shared<std::atomic_bool>(false);
  access.runMediaCheck([&] { ++ran; return QVariantMap(); }, record, KoloMediaWorkQueue::WaitedLane, waiting);
  waiting->store(true);
  gate.release();
  ASSERT_TRUE(processEventsUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results.last(), (QVariantMap{{"cancelled", true}}));
  // Cancelled before the submit while the lane is free.
  auto already = std::make_shared<std::atomic_bool>(true);
  access.runMediaCheck([&] { ++ran; return QVariantMap(); }, record, KoloMediaWorkQueue::WaitedLane, already);
  ASSERT_TRUE(processEventsUntil([&] { return results.size() == 3; }));
  EXPECT_EQ(results.last(), (QVariantMap{{"cancelled", true}}));
  EXPECT_EQ(ran.load(), 0);
  EXPECT_EQ(state_->outstandingTaskCount(), 0);
}

TEST_F(BackgroundTasks, ShutdownDropsResultsButCountsThemDown) {
  OperatorStateTestAccess access(*state_);
  Gate gate;
  std::atomic_bool started{false};
  std::atomic_bool finished{false};
  bool completed = false;
  access.runMediaCheck([&] { started = true; gate.wait(); finished = true; return QVariantMap(); },
                       [&](const QVariantMap&) { completed = true; }, KoloMediaWorkQueue::GeneralLane);
  ASSERT_TRUE(processEventsUntil([&] { return started.load(); }));
  state_->shutdown();
  bool lateRan = false;
  access.runMediaCheck([&] { lateRan = true; return QVariantMap(); }, [&](const QVariantMap&) { lateRan = true; },
                       KoloMediaWorkQueue::GeneralLane);
  gate.release();
  state_.reset();  // waits for the lanes
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(lateRan);
}

TEST_F(BackgroundTasks, StorageProbeResultForAnOldFolderIsDropped) {
  OperatorStateTestAccess access(*state_);
  const QVariantMap before = state_->property("storageInfo").toMap();
  EXPECT_EQ(before.value("path"), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
  EXPECT_TRUE(before.contains("valid"));

  access.requestHardwareDiagnostics();
  access.setMediaFolder(root_.path());
  ASSERT_TRUE(processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }));
  EXPECT_EQ(state_->property("storageInfo").toMap(), before);

  access.requestHardwareDiagnostics();
  ASSERT_TRUE(processEventsUntil([this] { return state_->outstandingTaskCount() == 0; }));
  EXPECT_EQ(state_->property("storageInfo").toMap().value("path"), root_.path());
}

TEST_F(BackgroundTasks, LibraryBusyFollowsIndexing) {
  OperatorStateTestAccess access(*state_);
  EXPECT_FALSE(state_->mediaLibraryBusy());
  access.setMediaIndexing(true);
  EXPECT_TRUE(state_->mediaLibraryBusy());
}

}  // namespace
}  // namespace kolo::qtquick
