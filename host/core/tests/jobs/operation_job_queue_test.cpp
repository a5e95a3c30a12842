#include "jobs/operation_job_queue.h"

#include "jobs/error_text.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>

namespace kolo::core {
namespace {

using test::errorOf;

OperationRequest request(std::string name) { return OperationRequest{std::move(name), {{"k", "v"}}}; }

OperationResult okHandler(const OperationRequest& r, std::stop_token) { return okReply("ran " + r.operation); }

// A handler that blocks until released, announcing when it started.
struct Blocker {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::latch started{1};

  OperationJobQueue::Handler handler() {
    return [this](const OperationRequest&, std::stop_token) {
      started.count_down();
      released.wait();
      return okReply("blocked");
    };
  }
};

// Waits until the job has finished.
OperationJob finished(const OperationJobQueue& queue, uint64_t id) {
  std::optional<OperationJob> job;
  EXPECT_TRUE(test::waitUntil([&] {
    job = queue.job(id);
    return !job || job->state >= kJobSucceeded;
  })) << "job " << id << " did not finish";
  return job ? *job : OperationJob{};
}

TEST(OperationJobQueue, PendingLimitCountsQueuedAndRunning) {
  Blocker blocker;
  OperationJobQueue queue(1, 8, 64);
  const uint64_t first = queue.submit(request("a"), blocker.handler());
  EXPECT_EQ(first, 1u);
  blocker.started.wait();
  EXPECT_EQ(queue.job(first)->state, kJobRunning);
  for (uint64_t i = 2; i <= 8; ++i) EXPECT_EQ(queue.submit(request("b"), okHandler), i);
  EXPECT_EQ(errorOf([&] { queue.submit(request("c"), okHandler); }), "OperationJobQueue is full");
  auto stats = queue.statistics();
  EXPECT_EQ(stats.submitted, 8u);
  EXPECT_EQ(stats.active, 8u);
  EXPECT_EQ(stats.executorWorkers, 1u);
  EXPECT_EQ(stats.executorQueued, 7u);
  EXPECT_FALSE(queue.forget(first));  // running
  EXPECT_FALSE(queue.forget(2));      // queued
  blocker.release.set_value();
  EXPECT_EQ(finished(queue, first).state, kJobSucceeded);
  EXPECT_EQ(queue.submit(request("d"), okHandler), 9u);
  EXPECT_EQ(finished(queue, 9).result.message, "ran d");
  stats = queue.statistics();
  EXPECT_EQ(stats.succeeded, 9u);
  EXPECT_EQ(stats.active, 0u);
  EXPECT_EQ(stats.retained, 9u);
  EXPECT_TRUE(stats.open);
}

TEST(OperationJobQueue, HandlerOutcomes) {
  OperationJobQueue queue(1, 8, 64);
  const uint64_t thrown = queue.submit(request("x"), [](const OperationRequest&, std::stop_token) -> OperationResult {
    throw std::runtime_error("disk gone");
  });
  const uint64_t odd = queue.submit(request("y"), [](const OperationRequest&, std::stop_token) -> OperationResult {
    throw 7;
  });
  const uint64_t replied = queue.submit(request("z"), [](const OperationRequest&, std::stop_token) {
    return errorReply(404, "Song not found");
  });
  const auto failed = finished(queue, thrown);
  EXPECT_EQ(failed.state, kJobFailed);
  EXPECT_EQ(failed.error, "disk gone");
  EXPECT_EQ(failed.result.message, "disk gone");
  EXPECT_EQ(failed.result.statusCode, 500);
  EXPECT_EQ(failed.result.status, "error");
  EXPECT_EQ(failed.result.json, R"({"status":"error","message":"Operation job failed"})");
  EXPECT_TRUE(failed.result.fields.empty());
  EXPECT_EQ(failed.request.operation, "x");
  EXPECT_EQ(failed.request.parameters.at("k"), "v");
  EXPECT_EQ(finished(queue, odd).error, "Unknown operation job failure");
  const auto error = finished(queue, replied);
  EXPECT_EQ(error.state, kJobSucceeded);
  EXPECT_EQ(error.result.statusCode, 404);
  EXPECT_EQ(error.result.status, "error");
  const auto stats = queue.statistics();
  EXPECT_EQ(stats.failed, 2u);
  EXPECT_EQ(stats.succeeded, 1u);
}

TEST(OperationJobQueue, RetainsTheNewestFinishedJobs) {
  OperationJobQueue queue(1, 8, 64);
  for (uint64_t id = 1; id <= 65; ++id) {
    ASSERT_EQ(queue.submit(request("n"), okHandler), id);
    finished(queue, id);
  }
  EXPECT_FALSE(queue.job(1).has_value());
  EXPECT_FALSE(queue.forget(1));
  EXPECT_TRUE(queue.job(2).has_value());
  EXPECT_EQ(queue.statistics().retained, 64u);
  EXPECT_TRUE(queue.forget(2));
  EXPECT_FALSE(queue.job(2).has_value());
  EXPECT_FALSE(queue.forget(2));
  EXPECT_EQ(queue.statistics().retained, 63u);
}

TEST(OperationJobQueue, Refusals) {
  OperationJobQueue queue(1, 2, 2);
  EXPECT_EQ(errorOf([&] { queue.submit(request("a"), nullptr); }), "OperationJobQueue handler is empty");
  EXPECT_EQ(queue.statistics().submitted, 0u);
  EXPECT_EQ(errorOf([] { OperationJobQueue(9, 1, 1); }), "TaskExecutor worker limit exceeded");
}

TEST(OperationJobQueue, CloseKeepsQueuedJobs) {
  Blocker blocker;
  OperationJobQueue queue(1, 8, 64);
  queue.submit(request("a"), blocker.handler());
  blocker.started.wait();
  const uint64_t queued = queue.submit(request("b"), okHandler);
  queue.close();
  EXPECT_EQ(errorOf([&] { queue.submit(request("c"), okHandler); }), "OperationJobQueue is closed");
  EXPECT_FALSE(queue.statistics().open);
  blocker.release.set_value();
  EXPECT_EQ(finished(queue, queued).state, kJobSucceeded);
}

TEST(OperationJobQueue, DestructionWaitsForQueuedJobs) {
  std::atomic<int> ran{0};
  {
    Blocker blocker;
    OperationJobQueue queue(1, 8, 64);
    queue.submit(request("a"), blocker.handler());
    blocker.started.wait();
    for (int i = 0; i < 3; ++i) {
      queue.submit(request("b"), [&](const OperationRequest&, std::stop_token) {
        ++ran;
        return okReply("");
      });
    }
    blocker.release.set_value();
  }
  EXPECT_EQ(ran.load(), 3);
}

TEST(OperationJobQueue, ThreadsSubmitQueryAndForget) {
  OperationJobQueue queue(1, 8, 64);
  std::atomic<int> accepted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        uint64_t id = 0;
        try {
          id = queue.submit(request("t"), okHandler);
        } catch (const std::runtime_error&) {
          continue;
        }
        ++accepted;
        finished(queue, id);
        queue.forget(id);
        queue.statistics();
      }
    });
  }
  for (auto& t : threads) t.join();
  const auto stats = queue.statistics();
  EXPECT_EQ(stats.submitted, static_cast<uint64_t>(accepted.load()));
  EXPECT_EQ(stats.succeeded, stats.submitted);
  EXPECT_EQ(stats.active, 0u);
}

}  // namespace
}  // namespace kolo::core
