// The disk performance probe as the operator sees it: one record of display
// texts and the pending core job, started and polled on the GUI thread while
// the core measures on its own worker.
#pragma once

#include <QString>

struct kolo_operation_job_queue;

namespace kolo::qtquick {

struct PerformanceProbeState {
  PerformanceProbeState();

  QString phase = QStringLiteral("idle");  // "idle", "running", "completed", "failed"
  QString status = QStringLiteral("Ready");
  QString payloadLabel;
  QString writeRate;
  QString readRate;
  QString totalDuration;
  QString exportPath;
  bool totalPresent = false;
  double totalMilliseconds = 0;
  QString probeIdentity;
  quint64 jobId = 0;
};

bool isRunningStatus(const QString& phase);

struct ProbeStartFlags {
  bool startPolling = false;
  bool refreshRows = false;
  bool notify = false;
};

// Submits "performance_probe" unless one is running; a refused start keeps
// the earlier results on show.
ProbeStartFlags startPerformanceProbe(PerformanceProbeState& probe, kolo_operation_job_queue* queue,
                                      const QString& diagnosticsFolder, const QString& targetFolder);

struct ProbePollResult {
  bool stopPolling = false;
  bool refreshRows = false;
  bool notify = false;
  bool samplePresent = false;
  double sampleMilliseconds = 0;
  QString sampleDetail;
};

ProbePollResult pollPerformanceProbe(PerformanceProbeState& probe, kolo_operation_job_queue* queue);

}  // namespace kolo::qtquick
