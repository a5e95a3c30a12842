#include "executor/task_executor.h"

#include "jobs/error_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>

namespace kolo::core {
namespace {

// Holds the first task on a worker until released.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::latch entered{1};

  TaskExecutor::Task blocker() {
    return [this](std::stop_token) {
      entered.count_down();
      opened.wait();
    };
  }
};

using test::errorOf;

TEST(TaskExecutor, WorkerCountDefaults) {
  struct Case {
    size_t requested;
    unsigned hardware;
    size_t expected;
  };
  for (const auto& c : {Case{0, 16, 8}, Case{0, 0, 2}, Case{0, 3, 3}, Case{5, 16, 5}, Case{8, 1, 8}}) {
    EXPECT_EQ(TaskExecutor::effectiveWorkerCount(c.requested, c.hardware), c.expected)
        << c.requested << " on " << c.hardware;
  }
  EXPECT_EQ(errorOf([] { TaskExecutor(9, 1); }), "TaskExecutor worker limit exceeded");
  TaskExecutor automatic(0, 1);
  EXPECT_GE(automatic.statistics().workers, 1u);
  EXPECT_LE(automatic.statistics().workers, 8u);
}

TEST(TaskExecutor, QueueLimitCountsWaitingTasksOnly) {
  Gate gate;
  TaskExecutor executor(1, 8);
  auto first = executor.submit(gate.blocker());
  gate.entered.wait();
  for (int i = 0; i < 8; ++i) executor.submit([](std::stop_token) {});
  EXPECT_EQ(executor.statistics().queued, 8u);
  EXPECT_EQ(errorOf([&] { executor.submit([](std::stop_token) {}); }), "TaskExecutor queue is full");
  EXPECT_EQ(executor.statistics().queued, 8u);
  gate.open.set_value();
}

TEST(TaskExecutor, ZeroQueueLimitAllows256) {
  Gate gate;
  TaskExecutor executor(1, 0);
  executor.submit(gate.blocker());
  gate.entered.wait();
  for (int i = 0; i < 256; ++i) executor.submit([](std::stop_token) {});
  EXPECT_EQ(errorOf([&] { executor.submit([](std::stop_token) {}); }), "TaskExecutor queue is full");
  gate.open.set_value();
}

TEST(TaskExecutor, EmptyTaskIsRefused) {
  TaskExecutor executor(1, 1);
  EXPECT_EQ(errorOf([&] { executor.submit(TaskExecutor::Task{}); }), "TaskExecutor task is empty");
}

TEST(TaskExecutor, QueuedTasksRunAfterClose) {
  Gate gate;
  TaskExecutor executor(1, 4);
  executor.submit(gate.blocker());
  gate.entered.wait();
  std::atomic<int> ran{0};
  auto a = executor.submit([&](std::stop_token) { ++ran; });
  auto b = executor.submit([&](std::stop_token) { ++ran; });
  executor.close();
  executor.close();
  EXPECT_EQ(errorOf([&] { executor.submit([](std::stop_token) {}); }), "TaskExecutor is closed");
  gate.open.set_value();
  a.get();
  b.get();
  EXPECT_EQ(ran.load(), 2);
}

TEST(TaskExecutor, ThrowingTaskFillsItsHandleAndTheNextRuns) {
  TaskExecutor executor(1, 4);
  auto bad = executor.submit([](std::stop_token) { throw std::runtime_error("task broke"); });
  auto good = executor.submit([](std::stop_token) {});
  EXPECT_EQ(errorOf([&] { bad.get(); }), "task broke");
  EXPECT_NO_THROW(good.get());
}

TEST(TaskExecutor, TasksStartInQueueOrder) {
  TaskExecutor executor(1, 16);
  std::vector<int> order;
  std::vector<std::future<void>> handles;
  for (int i = 0; i < 10; ++i) {
    handles.push_back(executor.submit([&order, i](std::stop_token) { order.push_back(i); }));
  }
  for (auto& h : handles) h.get();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(TaskExecutor, DestructionRunsEveryQueuedTaskWithStopRequested) {
  std::atomic<int> ran{0};
  std::atomic<int> sawStop{0};
  {
    std::latch entered{1};
    TaskExecutor executor(1, 8);
    // Holds the worker until the destructor requests stop.
    executor.submit([&](std::stop_token stop) {
      entered.count_down();
      std::mutex m;
      std::condition_variable_any cv;
      std::unique_lock lock(m);
      cv.wait(lock, stop, [] { return false; });
    });
    entered.wait();
    for (int i = 0; i < 3; ++i) {
      executor.submit([&](std::stop_token stop) {
        ++ran;
        if (stop.stop_requested()) ++sawStop;
      });
    }
  }
  EXPECT_EQ(ran.load(), 3);
  EXPECT_EQ(sawStop.load(), 3);
}

TEST(TaskExecutor, ManyThreadsSubmitConcurrently) {
  TaskExecutor executor(4, 0);
  std::atomic<int> ran{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> submitters;
  for (int t = 0; t < 6; ++t) {
    submitters.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        try {
          executor.submit([&](std::stop_token) { ++ran; }).get();
        } catch (const std::runtime_error&) {
          ++refused;
        }
      }
    });
  }
  for (auto& s : submitters) s.join();
  EXPECT_EQ(ran.load() + refused.load(), 600);
  EXPECT_EQ(refused.load(), 0);
}

}  // namespace
}  // namespace kolo::core
