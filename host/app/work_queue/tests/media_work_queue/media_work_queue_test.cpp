#include "work_queue/media_work_queue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <vector>

namespace {

using Lane = KoloMediaWorkQueue::Lane;

// Processes events until the condition holds or five seconds pass.
bool waitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(5000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(1);
  }
  return true;
}

// Runs a few passes of the event loop, for results that must not arrive.
void settle() {
  for (int pass = 0; pass < 5; ++pass) QTest::qWait(5);
}

QVariantMap queueFull(bool cancelled) {
  return {{"error", "Media work queue is full"}, {"cancelled", cancelled}};
}
const QVariantMap cancelled{{"cancelled", true}};

// Records every result delivered to a completion, tagged by job name.
struct Results {
  std::vector<std::pair<QString, QVariantMap>> delivered;
  KoloMediaWorkQueue::Completion to(const QString& name) {
    return [this, name](const QVariantMap& map) { delivered.emplace_back(name, map); };
  }
  QVariantMap of(const QString& name) const {
    for (const auto& [job, map] : delivered)
      if (job == name) return map;
    return {{"missing", true}};
  }
  std::vector<QString> order() const {
    std::vector<QString> names;
    for (const auto& entry : delivered) names.push_back(entry.first);
    return names;
  }
};

// A job that occupies its lane until released.
struct Blocker {
  std::latch started{1};
  std::latch release{1};
  KoloMediaWorkQueue::Work work(QVariantMap result = {{"ok", true}}) {
    return [this, result] {
      started.count_down();
      release.wait();
      return result;
    };
  }
};

KoloMediaWorkQueue::Work returning(QVariantMap map, std::atomic_int* runs = nullptr) {
  return [map, runs] {
    if (runs) ++*runs;
    return map;
  };
}

KoloMediaWorkQueue::CancelFlag newFlag(bool set = false) {
  return std::make_shared<std::atomic_bool>(set);
}

TEST(MediaWorkQueue, FifthWaitingJobOnTheOperatorLaneIsRefusedOnALaterPass) {
  KoloMediaWorkQueue queue;
  Results results;
  Blocker blocker;
  queue.submit(blocker.work(), results.to("busy"), Lane::WaitedLane);
  blocker.started.wait();
  for (int job = 1; job <= 5; ++job)
    queue.submit(returning({{"job", job}}), results.to(QString::number(job)), Lane::WaitedLane);
  EXPECT_TRUE(results.delivered.empty()) << "nothing is delivered inside submit";

  ASSERT_TRUE(waitFor([&] { return results.delivered.size() == 1; }));
  EXPECT_EQ(results.delivered[0], std::make_pair(QString("5"), queueFull(false)));

  blocker.release.count_down();
  ASSERT_TRUE(waitFor([&] { return results.delivered.size() == 6; }));
  EXPECT_EQ(results.order(), (std::vector<QString>{"5", "busy", "1", "2", "3", "4"}));
  EXPECT_EQ(results.of("3"), (QVariantMap{{"job", 3}}));
}

TEST(MediaWorkQueue, CancelledJobsNeverRunAndAnswerCancelledLater) {
  struct Case {
    const char* name;
    bool cancelBeforeSubmit;  // else set while it waits behind a busy lane
    bool submitAnother;       // a later submit purges the waiting list
  };
  for (const Case& c : {Case{"already set with a free thread", true, false},
                        Case{"set while waiting, reached by pump", false, false},
                        Case{"set while waiting, purged by the next submit", false, true}}) {
    SCOPED_TRACE(c.name);
    KoloMediaWorkQueue queue;
    Results results;
    Blocker blocker;
    std::atomic_int runs = 0;
    const auto flag = newFlag(c.cancelBeforeSubmit);
    if (!c.cancelBeforeSubmit) {
      queue.submit(blocker.work(), results.to("busy"), Lane::WaitedLane);
      blocker.started.wait();
    }
    queue.submit(returning({{"ok", true}}, &runs), results.to("job"), Lane::WaitedLane, flag);
    flag->store(true);
    if (c.submitAnother) {
      queue.submit(returning({{"ok", true}}), results.to("next"), Lane::WaitedLane);
      EXPECT_TRUE(results.delivered.empty());
      ASSERT_TRUE(waitFor([&] { return !results.delivered.empty(); }));
      EXPECT_EQ(results.delivered[0].first, "job") << "answered before the lane frees";
    }
    EXPECT_TRUE(results.delivered.empty() || c.submitAnother);
    blocker.release.count_down();
    ASSERT_TRUE(waitFor([&] { return results.of("job") != QVariantMap{{"missing", true}}; }));
    EXPECT_EQ(results.of("job"), cancelled);
    settle();
    EXPECT_EQ(runs, 0);
  }
}

TEST(MediaWorkQueue, GeneralLaneRunsTwoJobsAtOnceAndStartsAThirdWhenOneEnds) {
  KoloMediaWorkQueue queue;
  Results results;
  Blocker first, second;
  std::atomic_bool thirdStarted = false;
  queue.submit(first.work(), results.to("first"), Lane::GeneralLane);
  queue.submit(second.work(), results.to("second"), Lane::GeneralLane);
  queue.submit([&] { thirdStarted = true; return QVariantMap{{"ok", true}}; }, results.to("third"),
               Lane::GeneralLane);
  first.started.wait();
  second.started.wait();
  settle();
  EXPECT_FALSE(thirdStarted);

  second.release.count_down();
  ASSERT_TRUE(waitFor([&] { return results.delivered.size() == 2; }));
  EXPECT_EQ(results.order(), (std::vector<QString>{"second", "third"}));
  first.release.count_down();
  ASSERT_TRUE(waitFor([&] { return results.delivered.size() == 3; }));
}

TEST(MediaWorkQueue, WorkThatThrowsGivesOnlyAnErrorAndTheLaneGoesOn) {
  struct Case {
    const char* name;
    KoloMediaWorkQueue::Work work;
    QString error;
  };
  const Case cases[] = {
      {"standard exception", [] () -> QVariantMap { throw std::runtime_error("Unreadable file \xC3\xA9"); },
       QString::fromUtf8("Unreadable file \xC3\xA9")},
      {"standard exception without text", [] () -> QVariantMap { throw std::runtime_error(""); }, ""},
      {"other exception", [] () -> QVariantMap { throw 42; }, "Media check failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KoloMediaWorkQueue queue;
    Results results;
    queue.submit(c.work, results.to("throws"), Lane::WaitedLane);
    queue.submit(returning({{"ok", true}}), results.to("after"), Lane::WaitedLane);
    ASSERT_TRUE(waitFor([&] { return results.delivered.size() == 2; }));
    EXPECT_EQ(results.of("throws"), (QVariantMap{{"error", c.error}}));
    EXPECT_EQ(results.of("after"), (QVariantMap{{"ok", true}}));
  }
}

TEST(MediaWorkQueue, WorkRunsOnALaneThreadAndCompletionsOnTheGuiThread) {
  KoloMediaWorkQueue queue;
  std::vector<QThread*> completionThreads;
  std::atomic<QThread*> workThread = nullptr;
  const auto record = [&](const QVariantMap&) { completionThreads.push_back(QThread::currentThread()); };
  queue.submit([&] { workThread = QThread::currentThread(); return QVariantMap{}; }, record,
               Lane::SpeculativeLane);
  // A cancelled job and, past the waiting limit, a refused one: made-up results too.
  queue.submit(returning({}), record, Lane::SpeculativeLane, newFlag(true));
  for (int job = 0; job < 21; ++job) queue.submit(returning({}), record, Lane::SpeculativeLane);
  ASSERT_TRUE(waitFor([&] { return completionThreads.size() == 23; }));
  EXPECT_NE(workThread.load(), QCoreApplication::instance()->thread());
  for (QThread* thread : completionThreads) EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST(MediaWorkQueue, CloseCancelsRunningWorkAndNoCompletionRunsAfterIt) {
  KoloMediaWorkQueue queue;
  Results results;
  std::latch started{1};
  std::atomic_bool sawCancel = false;
  const auto runningFlag = newFlag();
  queue.submit(
      [&, runningFlag] {
        started.count_down();
        while (!runningFlag->load()) QThread::usleep(100);
        sawCancel = true;
        return QVariantMap{{"ok", true}};
      },
      results.to("running"), Lane::WaitedLane, runningFlag);
  started.wait();
  const auto waitingFlag = newFlag();
  std::atomic_int runs = 0;
  queue.submit(returning({}, &runs), results.to("waiting"), Lane::WaitedLane, waitingFlag);
  queue.submit(returning({}), results.to("refused"), Lane::GeneralLane, newFlag(true));
  queue.submit(returning({}), results.to("cancelled"), Lane::GeneralLane);  // posts the purge

  queue.close();
  EXPECT_TRUE(queue.isClosed());
  EXPECT_TRUE(waitingFlag->load());
  ASSERT_TRUE(waitFor([&] { return sawCancel.load(); })) << "running work sees its flag set";
  queue.submit(returning({}, &runs), results.to("late"), Lane::GeneralLane);
  queue.waitForAll();
  settle();
  EXPECT_TRUE(results.delivered.empty());
  EXPECT_EQ(runs, 0);
  queue.close();  // a second close does nothing
}

TEST(MediaWorkQueue, DestroyingTheQueueWaitsForRunningWork) {
  std::atomic_bool finished = false;
  bool delivered = false;
  {
    KoloMediaWorkQueue queue;
    std::latch started{1};
    queue.submit(
        [&] {
          started.count_down();
          QThread::msleep(50);
          finished = true;
          return QVariantMap{};
        },
        [&](const QVariantMap&) { delivered = true; }, Lane::GeneralLane);
    started.wait();
  }
  EXPECT_TRUE(finished);
  settle();
  EXPECT_FALSE(delivered);
}

}  // namespace
