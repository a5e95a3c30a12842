#include "probe/performance_probe_state.h"

#include "creation_log/creation_log.h"
#include "jobs/kolo_operation_jobs.h"
#include "settings/settings_values.h"

namespace kolo::qtquick {
namespace {

enum JobState { Queued = 0, Running = 1, Succeeded = 2, Failed = 3, Missing = 4 };

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

// Keeps only the payload label; everything else is cleared.
void resetResults(PerformanceProbeState& probe, const QString& phase, const QString& status) {
  probe.phase = phase;
  probe.status = status;
  probe.writeRate.clear();
  probe.readRate.clear();
  probe.totalDuration.clear();
  probe.exportPath.clear();
  probe.totalPresent = false;
  probe.totalMilliseconds = 0;
  probe.probeIdentity.clear();
}

void applySucceeded(PerformanceProbeState& probe, const char* resultJson) {
  // The parsed fields live in this thread's buffer: read them right after.
  if (kolo_performance_probe_parse(resultJson ? resultJson : "") != 1) {
    resetResults(probe, QStringLiteral("failed"), QString());
    return;
  }
  if (kolo_performance_probe_ok() != 1) {
    resetResults(probe, QStringLiteral("failed"), text(kolo_performance_probe_message()));
    return;
  }
  const QString unavailable = QStringLiteral("Unavailable");
  probe.phase = QStringLiteral("completed");
  probe.status = text(kolo_performance_probe_message());
  probe.payloadLabel = text(kolo_performance_probe_payload_label());
  probe.exportPath = text(kolo_performance_probe_exported_path());
  probe.probeIdentity = text(kolo_performance_probe_identity());
  const bool write = kolo_performance_probe_write_present() == 1;
  const double writeRate = kolo_performance_probe_write_rate();
  const bool read = kolo_performance_probe_read_present() == 1;
  const double readRate = kolo_performance_probe_read_rate();
  probe.totalMilliseconds = kolo_performance_probe_total_ms();
  probe.totalPresent = true;
  // The formatters share one buffer: copy each text before the next call.
  probe.writeRate = write ? text(kolo_format_byte_rate(writeRate)) : unavailable;
  probe.readRate = read ? text(kolo_format_byte_rate(readRate)) : unavailable;
  probe.totalDuration = text(kolo_format_milliseconds(probe.totalMilliseconds));
}

}  // namespace

PerformanceProbeState::PerformanceProbeState()
    : payloadLabel(QString::fromUtf8(kolo_format_byte_size(kolo_performance_probe_default_bytes()))) {
  recordCreation(QStringLiteral("PerformanceProbeState"));
}

bool isRunningStatus(const QString& phase) { return phase == QLatin1String("running"); }

ProbeStartFlags startPerformanceProbe(PerformanceProbeState& probe, kolo_operation_job_queue* queue,
                                      const QString& diagnosticsFolder, const QString& targetFolder) {
  if (!queue || isRunningStatus(probe.phase)) return {};
  kolo_operation_job_queue_clear_parameters(queue);
  kolo_operation_job_queue_set_parameter(queue, "diagnosticsDirectory", diagnosticsFolder.toUtf8().constData());
  kolo_operation_job_queue_set_parameter(queue, "targetDirectory", targetFolder.toUtf8().constData());
  const quint64 id = kolo_operation_job_submit(queue, "performance_probe");
  if (id == 0) {
    const QString error = text(kolo_operation_job_queue_last_error(queue));
    probe.phase = QStringLiteral("failed");
    probe.status = error.isEmpty() ? QStringLiteral("Performance probe could not start") : error;
    return {false, false, true};
  }
  probe.jobId = id;
  resetResults(probe, QStringLiteral("running"), QStringLiteral("Measuring sequential disk write and read performance"));
  return {true, true, true};
}

ProbePollResult pollPerformanceProbe(PerformanceProbeState& probe, kolo_operation_job_queue* queue) {
  if (!queue || probe.jobId == 0) return {};
  if (kolo_operation_job_query(queue, probe.jobId) != 1) {
    resetResults(probe, QStringLiteral("failed"), QStringLiteral("Performance probe result was not retained"));
    probe.jobId = 0;
    ProbePollResult lost;
    lost.stopPolling = lost.notify = true;
    return lost;
  }
  const int state = kolo_operation_job_state(queue);
  if (state == Queued || state == Running) return {};
  const quint64 id = probe.jobId;
  probe.jobId = 0;
  if (state == Succeeded) {
    applySucceeded(probe, kolo_operation_job_result_json(queue));
  } else {
    const QString message = text(kolo_operation_job_message(queue));
    resetResults(probe, QStringLiteral("failed"), message.isEmpty() ? QStringLiteral("Performance probe failed") : message);
  }
  kolo_operation_job_forget(queue, id);
  ProbePollResult done;
  done.stopPolling = done.refreshRows = done.notify = true;
  if (probe.totalPresent) {
    done.samplePresent = true;
    done.sampleMilliseconds = probe.totalMilliseconds;
    done.sampleDetail = probe.probeIdentity;
  }
  return done;
}

}  // namespace kolo::qtquick
