#include "jobs/kolo_operation_jobs.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct QueueFree {
  void operator()(kolo_operation_job_queue* q) const { kolo_operation_job_queue_destroy(q); }
};
using Queue = std::unique_ptr<kolo_operation_job_queue, QueueFree>;

// Queries until the job has finished.
void waitFinished(kolo_operation_job_queue* queue, uint64_t id) {
  EXPECT_TRUE(kolo::core::test::waitUntil(
      [&] { return kolo_operation_job_query(queue, id) != 1 || kolo_operation_job_state(queue) >= 2; }))
      << "job " << id << " did not finish";
}

TEST(OperationJobsHandle, ProbeJobWritesReportsAndIsForgotten) {
  const fs::path dir = fs::temp_directory_path() / ("kolo-probe-job-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Queue queue(kolo_operation_job_queue_create());
  kolo_operation_job_queue_set_parameter(queue.get(), "diagnosticsDirectory", dir.c_str());
  kolo_operation_job_queue_set_parameter(queue.get(), "targetDirectory", dir.c_str());
  kolo_operation_job_queue_set_parameter(queue.get(), "writeBytes", "65536");
  kolo_operation_job_queue_set_parameter(queue.get(), "blockBytes", "65536");
  const uint64_t id = kolo_operation_job_submit(queue.get(), "performance_probe");
  ASSERT_EQ(id, 1u) << kolo_operation_job_queue_last_error(queue.get());
  EXPECT_EQ(kolo_operation_job_forget(queue.get(), 0), 0);
  waitFinished(queue.get(), id);
  ASSERT_EQ(kolo_operation_job_state(queue.get()), 2) << kolo_operation_job_message(queue.get());
  EXPECT_EQ(kolo_operation_job_status_code(queue.get()), 200);
  EXPECT_STREQ(kolo_operation_job_status_text(queue.get()), "ok");
  EXPECT_STREQ(kolo_operation_job_operation(queue.get()), "performance_probe");
  EXPECT_TRUE(fs::exists(dir / "dated-timings.json"));
  int dated = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("dated-timings-") && name.ends_with(".json")) ++dated;
  }
  EXPECT_EQ(dated, 1);
  EXPECT_EQ(kolo_performance_probe_parse(kolo_operation_job_result_json(queue.get())), 1);
  EXPECT_EQ(kolo_performance_probe_ok(), 1);
  EXPECT_EQ(kolo_performance_probe_write_present(), 1);

  EXPECT_EQ(kolo_operation_job_forget(queue.get(), id), 1);
  EXPECT_EQ(kolo_operation_job_id(queue.get()), 0u);  // the loaded status was that job
  EXPECT_EQ(kolo_operation_job_query(queue.get(), id), 0);
  EXPECT_EQ(kolo_operation_job_state(queue.get()), 4);
  EXPECT_STREQ(kolo_operation_job_status_text(queue.get()), "missing");
  EXPECT_EQ(kolo_operation_job_status_code(queue.get()), 404);
  EXPECT_STREQ(kolo_operation_job_result_json(queue.get()), "{\"status\":\"missing\"}");
  EXPECT_STREQ(kolo_operation_job_message(queue.get()), "Operation job not found");
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "Operation job not found");
  fs::remove_all(dir);
}

TEST(OperationJobsHandle, ParameterBatchRefusals) {
  Queue queue(kolo_operation_job_queue_create());
  kolo_operation_job_queue_set_parameter(queue.get(), std::string(129, 'k').c_str(), "v");
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "API parameter key is too large");
  kolo_operation_job_queue_set_parameter(queue.get(), "k", std::string(32769, 'v').c_str());
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "API parameter value is too large");
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), "state"), 0u);
  const std::string error = kolo_operation_job_queue_last_error(queue.get());
  EXPECT_EQ(error.rfind("API parameter batch rejected: {\"rejected\":1,", 0), 0u) << error;
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), "state"), 0u);
  kolo_operation_job_queue_clear_parameters(queue.get());
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), std::string(129, 'o').c_str()), 0u);
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "API operation name is too large");
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), std::string(128, 'o').c_str()), 1u);
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "");
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), ""), 0u);
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), nullptr), 0u);
  kolo_operation_job_queue_set_parameter(queue.get(), "", "ignored");
  kolo_operation_job_queue_set_parameter(queue.get(), nullptr, "ignored");
}

TEST(OperationJobsHandle, ErrorReplyIsASucceededJob) {
  Queue queue(kolo_operation_job_queue_create());
  kolo_operation_job_queue_set_parameter(queue.get(), "songId", "99");
  const uint64_t first = kolo_operation_job_submit(queue.get(), "enqueue");
  const uint64_t second = kolo_operation_job_submit(queue.get(), "enqueue");  // same parameters again
  waitFinished(queue.get(), second);
  waitFinished(queue.get(), first);
  EXPECT_EQ(kolo_operation_job_state(queue.get()), 2);
  EXPECT_STREQ(kolo_operation_job_status_text(queue.get()), "error");
  EXPECT_GE(kolo_operation_job_status_code(queue.get()), 400);
  EXPECT_EQ(kolo_operation_job_queue_submitted_count(queue.get()), 2u);
  EXPECT_EQ(kolo_operation_job_queue_finished_count(queue.get()), 2u);
  EXPECT_EQ(kolo_operation_job_queue_failed_count(queue.get()), 0u);
  EXPECT_EQ(kolo_operation_job_queue_job_count(queue.get()), 2u);
  EXPECT_EQ(kolo_operation_job_queue_active_count(queue.get()), 0u);
  // Crossed on purpose: workers reads the waiting count, queue length the workers.
  EXPECT_EQ(kolo_operation_job_queue_executor_workers(queue.get()), 0u);
  EXPECT_EQ(kolo_operation_job_queue_executor_queue_length(queue.get()), 1u);
}

TEST(OperationJobsHandle, ClosedAndNullQueues) {
  Queue queue(kolo_operation_job_queue_create());
  kolo_operation_job_queue_close(queue.get());
  EXPECT_EQ(kolo_operation_job_submit(queue.get(), "state"), 0u);
  EXPECT_STREQ(kolo_operation_job_queue_last_error(queue.get()), "OperationJobQueue is closed");
  EXPECT_STREQ(kolo_operation_job_queue_last_error(nullptr), "Invalid operation job queue");
  EXPECT_EQ(kolo_operation_job_submit(nullptr, "state"), 0u);
  EXPECT_EQ(kolo_operation_job_query(nullptr, 1), 0);
  EXPECT_EQ(kolo_operation_job_forget(nullptr, 1), 0);
  EXPECT_EQ(kolo_operation_job_state(nullptr), 4);
  EXPECT_STREQ(kolo_operation_job_operation(nullptr), "");
  EXPECT_EQ(kolo_operation_job_queue_submitted_count(nullptr), 0u);
  kolo_operation_job_queue_close(nullptr);
  kolo_operation_job_queue_destroy(nullptr);
}

TEST(OperationJobsHandle, ProbeSummaryParse) {
  EXPECT_EQ(kolo_performance_probe_parse(nullptr), 0);
  EXPECT_STREQ(kolo_performance_probe_identity(), "core-managed");
  EXPECT_EQ(kolo_performance_probe_ok(), 0);
  EXPECT_EQ(kolo_performance_probe_parse(std::string(1048577, ' ').c_str()), 0);
  EXPECT_STREQ(kolo_performance_probe_identity(), "core-managed");
}

}  // namespace
