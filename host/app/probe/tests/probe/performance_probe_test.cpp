#include "probe/performance_probe_state.h"

#include "jobs/kolo_operation_jobs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace kolo::qtquick;

namespace {

struct QueueDeleter {
  void operator()(kolo_operation_job_queue* q) const { kolo_operation_job_queue_destroy(q); }
};
using Queue = std::unique_ptr<kolo_operation_job_queue, QueueDeleter>;

// Polls as the 100 ms timer would until the probe says stop.
ProbePollResult pollUntilDone(PerformanceProbeState& probe, kolo_operation_job_queue* queue) {
  QDeadlineTimer deadline(120000);
  while (!deadline.hasExpired()) {
    const ProbePollResult r = pollPerformanceProbe(probe, queue);
    if (r.stopPolling) return r;
    QThread::msleep(20);
  }
  ADD_FAILURE() << "the probe did not finish";
  return {};
}

TEST(PerformanceProbe, StartsIdleWithTheDefaultPayload) {
  const PerformanceProbeState probe;
  EXPECT_EQ(probe.phase, "idle");
  EXPECT_EQ(probe.status, "Ready");
  EXPECT_EQ(probe.payloadLabel, "100 MiB");
  EXPECT_TRUE(probe.exportPath.isEmpty());
  EXPECT_TRUE(isRunningStatus("running"));
  EXPECT_FALSE(isRunningStatus("Running"));
}

TEST(PerformanceProbe, RealProbeCompletesThenARefusedStartKeepsItsResults) {
  QTemporaryDir target;
  QTemporaryDir logs;
  Queue queue(kolo_operation_job_queue_create());
  PerformanceProbeState probe;

  const ProbeStartFlags start = startPerformanceProbe(probe, queue.get(), logs.path(), target.path());
  EXPECT_TRUE(start.startPolling && start.refreshRows && start.notify);
  EXPECT_EQ(probe.phase, "running");
  EXPECT_EQ(probe.status, "Measuring sequential disk write and read performance");
  const ProbeStartFlags second = startPerformanceProbe(probe, queue.get(), logs.path(), target.path());
  EXPECT_FALSE(second.startPolling || second.refreshRows || second.notify) << "one probe at a time";

  const ProbePollResult done = pollUntilDone(probe, queue.get());
  ASSERT_EQ(probe.phase, "completed") << probe.status.toStdString();
  EXPECT_TRUE(done.refreshRows && done.notify);
  ASSERT_TRUE(done.samplePresent);
  EXPECT_EQ(done.sampleMilliseconds, probe.totalMilliseconds);
  EXPECT_EQ(done.sampleDetail, probe.probeIdentity);
  EXPECT_TRUE(probe.writeRate.endsWith("/s")) << probe.writeRate.toStdString();
  EXPECT_TRUE(probe.readRate.endsWith("/s")) << probe.readRate.toStdString();
  EXPECT_FALSE(probe.totalDuration.isEmpty());
  EXPECT_TRUE(QFile::exists(probe.exportPath)) << probe.exportPath.toStdString();
  EXPECT_EQ(probe.jobId, 0u);
  EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty()) << "the probe file is removed";

  const PerformanceProbeState before = probe;
  kolo_operation_job_queue_close(queue.get());
  const ProbeStartFlags refused = startPerformanceProbe(probe, queue.get(), logs.path(), target.path());
  EXPECT_FALSE(refused.startPolling || refused.refreshRows);
  EXPECT_TRUE(refused.notify);
  EXPECT_EQ(probe.phase, "failed");
  EXPECT_FALSE(probe.status.isEmpty());
  EXPECT_EQ(probe.writeRate, before.writeRate);
  EXPECT_EQ(probe.totalDuration, before.totalDuration);
  EXPECT_EQ(probe.exportPath, before.exportPath);
}

TEST(PerformanceProbe, AJobTheQueueNoLongerHoldsIsReportedWithoutRows) {
  Queue queue(kolo_operation_job_queue_create());
  PerformanceProbeState probe;
  probe.jobId = 4242;
  probe.writeRate = "1 MiB/s";
  const ProbePollResult r = pollPerformanceProbe(probe, queue.get());
  EXPECT_TRUE(r.stopPolling && r.notify);
  EXPECT_FALSE(r.refreshRows || r.samplePresent);
  EXPECT_EQ(probe.phase, "failed");
  EXPECT_EQ(probe.status, "Performance probe result was not retained");
  EXPECT_TRUE(probe.writeRate.isEmpty());
  EXPECT_EQ(probe.payloadLabel, "100 MiB");
  EXPECT_EQ(probe.jobId, 0u);
}

TEST(PerformanceProbe, NothingHappensWithoutAQueue) {
  PerformanceProbeState probe;
  const ProbeStartFlags start = startPerformanceProbe(probe, nullptr, "/tmp", "/tmp");
  EXPECT_FALSE(start.startPolling || start.notify);
  EXPECT_EQ(probe.phase, "idle");
  EXPECT_FALSE(pollPerformanceProbe(probe, nullptr).notify);
}

}  // namespace
