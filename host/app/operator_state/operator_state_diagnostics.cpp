// Diagnostics on the operator state: the switches and window, the Status
// rows, timing metrics, the dump and the disk performance probe.
#include "operator_state/operator_state.h"

#include "common_cache/common_cache_controller.h"
#include "diagnostics/diagnostic_dump.h"
#include "diagnostics/hardware_inventory.h"
#include "handles/kolo_core_handles.h"
#include "jobs/kolo_operation_jobs.h"
#include "probe/performance_probe_state.h"
#include "settings/settings_values.h"
#include "trace/session_trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace kolo::qtquick {

using namespace kolo::diagnostics;

namespace {

CoreJobQueueStats readCoreJobQueueStats(kolo_operation_job_queue* queue) {
  CoreJobQueueStats stats;
  if (!queue) return stats;
  stats.present = true;
  stats.submitted = kolo_operation_job_queue_submitted_count(queue);
  stats.completed = kolo_operation_job_queue_finished_count(queue);
  stats.failed = kolo_operation_job_queue_failed_count(queue);
  stats.active = kolo_operation_job_queue_active_count(queue);
  stats.retained = kolo_operation_job_queue_job_count(queue);
  // The core's two executor getters answer crossed.
  stats.pending = kolo_operation_job_queue_executor_workers(queue);
  stats.workers = kolo_operation_job_queue_executor_queue_length(queue);
  return stats;
}

}  // namespace

DiagnosticsInputs KoloQtQuickOperatorState::collectDiagnosticsInputs() const {
  DiagnosticsInputs in;
  in.storagePath = storageProbePath();
  in.storage = diagnostics_.storage;
  in.mediaFolder = settings_.mediaFolders.mediaFolder;
  in.mediaIndexStatus = libraryState_.indexStatusText;
  in.diagnosticsEnabled = settings_.layout.diagnosticsEnabled;
  in.timingPoints = static_cast<int>(timingStats_.size());
  in.hardware = diagnostics_.hardware;

  in.songCount = songCount();
  in.preflightSummary = mediaPreflightSummary();
  in.pageRows = static_cast<int>(libraryView_.page.rows.size());
  in.page = libraryView_.page.page;
  in.pageCount = libraryView_.page.pageCount();
  in.totalRows = libraryView_.page.total;
  in.issueCount = mediaPreflightIssueCount();
  in.checking = mediaPreflightInProgress();
  kolo_core* core = core_.get();
  in.cacheStatusText = commonSearchCacheStatusText(readCommonSearchCacheStats(core, in.songCount));
  if (core) {
    in.cacheReady = kolo_common_cache_is_ready(core) == 1;
    in.cacheGeneration = kolo_core_library_generation(core);
    in.cacheEntryBytes = kolo_common_cache_entry_bytes(core);
    in.cacheBuildMs = kolo_common_cache_build_ms(core);
  }
  in.wordLimit = commonSearchCacheWordLimit();

  in.sessionLog = QFileInfo(sessionTraceFilePath()).fileName();
  in.singers = static_cast<int>(rows_.singers.size());
  in.selectedSinger = rows_.selectedSingerIndex;
  in.queue = static_cast<int>(rows_.queue.size());
  in.playback = playbackStatus();
  in.history = core ? kolo_core_history_count(core) : 0;
  in.undo = undoCount();
  in.redo = redoCount();
  in.recoveryStatus = recoveryStatus();
  in.recoveryProtected = recoveryProtected();
  in.musicTracks = static_cast<int>(fillerTracks().size());
  in.musicMode = fillerMode();

  in.listening = remoteQueueEnabled();
  in.remoteStatus = remoteQueueStatus();
  in.requests = static_cast<int>(remoteQueue_.log.size());
  in.connections = static_cast<int>(remotePending_.size());
  in.retainedJobs = static_cast<int>(remoteJobs_.table.size());
  in.jobs = readCoreJobQueueStats(jobQueue_.get());

  in.profile = profileName();
  in.skin = skinPreset();
  in.chrome = chromePreset();
  in.dspActive = anyEqualizerActive({equalizerGains(), fillerDeckAEqualizerGains(), fillerDeckBEqualizerGains()});
  in.cdg = cdg_.stats;
  if (probe_) {
    in.probePhase = probe_->phase;
    in.probeStatus = probe_->status;
  }
  return in;
}

void KoloQtQuickOperatorState::refreshDiagnosticsPanelRows() {
  const QList<DiagnosticRow> rows = buildDiagnosticsRows(collectDiagnosticsInputs());
  diagnostics_.statusRows = diagnosticsStatusRowMaps(rows);
  diagnostics_.rows = diagnosticsRowLines(rows);
}

DiagnosticsFlags KoloQtQuickOperatorState::diagnosticsFlags() const {
  const LayoutSettings& l = settings_.layout;
  return {{l.diagnosticsEnabled, l.diagnosticCrashDumpsEnabled, l.diagnosticCapabilitiesAtStartup, l.debuggingMode},
          diagnostics_.visible};
}

void KoloQtQuickOperatorState::applyDiagnosticsTransition(const DiagnosticsTransition& t) {
  if (!t.changed) return;
  LayoutSettings& l = settings_.layout;
  l.diagnosticsEnabled = t.flags.switches.enabled;
  l.diagnosticCrashDumpsEnabled = t.flags.switches.crashDumps;
  l.diagnosticCapabilitiesAtStartup = t.flags.switches.capabilitiesAtStartup;
  l.debuggingMode = t.flags.switches.debugging;
  diagnostics_.visible = t.flags.visible;
  status_.status = t.status;
  if (t.persist) persistSettingsNow();
  if (t.refreshRows) refreshDiagnosticsPanelRows();
  emit changed();
}

void KoloQtQuickOperatorState::setDiagnosticsEnabled(bool enabled) {
  applyDiagnosticsTransition(decideDiagnosticsEnabled(diagnosticsFlags(), enabled));
}

void KoloQtQuickOperatorState::setDiagnosticCrashDumpsEnabled(bool enabled) {
  applyDiagnosticsTransition(decideDiagnosticsSwitch(diagnosticsFlags(), DiagnosticsSwitch::CrashDumps, enabled));
}

void KoloQtQuickOperatorState::setDiagnosticCapabilitiesAtStartup(bool enabled) {
  applyDiagnosticsTransition(
      decideDiagnosticsSwitch(diagnosticsFlags(), DiagnosticsSwitch::CapabilitiesAtStartup, enabled));
}

void KoloQtQuickOperatorState::setDebuggingMode(bool enabled) {
  applyDiagnosticsTransition(decideDiagnosticsSwitch(diagnosticsFlags(), DiagnosticsSwitch::Debugging, enabled));
}

void KoloQtQuickOperatorState::showDiagnostics() {
  applyDiagnosticsTransition(decideDiagnosticsVisibility(diagnosticsFlags(), DiagnosticsRequest::Show));
}

void KoloQtQuickOperatorState::hideDiagnostics() {
  applyDiagnosticsTransition(decideDiagnosticsVisibility(diagnosticsFlags(), DiagnosticsRequest::Hide));
}

void KoloQtQuickOperatorState::refreshDiagnostics() {
  applyDiagnosticsTransition(decideDiagnosticsVisibility(diagnosticsFlags(), DiagnosticsRequest::Refresh));
}

QVariantList KoloQtQuickOperatorState::timingRows() const { return kolo::records::timingRowsFromMetrics(timingStats_); }

QString KoloQtQuickOperatorState::diagnosticsFolder() const { return sessionLogDirectory(); }

void KoloQtQuickOperatorState::recordTimingSample(const QString& label, double milliseconds, const QString& detail) {
  kolo::records::recordTimingSample(timingStats_, settings_.layout.diagnosticsEnabled, label, milliseconds, detail);
}

void KoloQtQuickOperatorState::resetTimingMetrics() {
  timingStats_.clear();
  status_.status = QStringLiteral("Timing metrics reset");
  refreshDiagnosticsPanelRows();
  emit changed();
}

void KoloQtQuickOperatorState::writeDiagnosticDump() {
  const QString folder = sessionLogDirectory();
  QDir().mkpath(folder);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  DiagnosticDumpInputs in;
  in.createdAt = now;
  in.applicationName = QCoreApplication::applicationName();
  in.applicationVersion = QCoreApplication::applicationVersion();
  in.profile = profileName();
  in.system = diagnosticSystemInfo();
  // A fresh capture: the stored snapshot may be ten seconds old.
  in.hardware = captureHardwareInventory();
  in.mediaFolder = settings_.mediaFolders.mediaFolder;
  in.songCount = songCount();
  in.indexStatus = libraryState_.indexStatusText;
  in.preflight = mediaPreflightSummary();
  in.commonCache = commonSearchCacheStatusText(readCommonSearchCacheStats(core_.get(), songCount()));
  in.singers = static_cast<int>(rows_.singers.size());
  in.queue = static_cast<int>(rows_.queue.size());
  in.history = core_ ? kolo_core_history_count(core_.get()) : 0;
  in.playback = playbackStatus();
  in.remoteEnabled = remoteQueueEnabled();
  in.remotePort = remoteQueuePort();
  in.remoteStatus = remoteQueueStatus();
  in.remoteRequests = remoteQueue_.log;
  in.timings = QJsonArray::fromVariantList(timingRows());
  in.environment = diagnosticDumpEnvironment(QProcessEnvironment::systemEnvironment());
  const QJsonObject dump = buildDiagnosticDump(buildDiagnosticDumpSections(in));
  status_.status = writeDiagnosticDumpFile(folder, diagnosticDumpFileName(now), dump);
  emit changed();
}

void KoloQtQuickOperatorState::openDiagnosticsFolder() {
  const QString folder = sessionLogDirectory();
  QDir().mkpath(folder);
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  status_.status = QStringLiteral("Opened diagnostics folder");
  emit changed();
}

bool KoloQtQuickOperatorState::performanceProbeRunning() const { return probe_ && isRunningStatus(probe_->phase); }
QString KoloQtQuickOperatorState::performanceProbePhase() const { return probe_ ? probe_->phase : QStringLiteral("idle"); }
QString KoloQtQuickOperatorState::performanceProbeStatus() const { return probe_ ? probe_->status : QStringLiteral("Ready"); }
QString KoloQtQuickOperatorState::performanceProbePayloadLabel() const { return probe_ ? probe_->payloadLabel : QString(); }
QString KoloQtQuickOperatorState::performanceProbeWriteRate() const { return probe_ ? probe_->writeRate : QString(); }
QString KoloQtQuickOperatorState::performanceProbeReadRate() const { return probe_ ? probe_->readRate : QString(); }
QString KoloQtQuickOperatorState::performanceProbeTotalDuration() const { return probe_ ? probe_->totalDuration : QString(); }
QString KoloQtQuickOperatorState::performanceProbeExportPath() const { return probe_ ? probe_->exportPath : QString(); }

QString KoloQtQuickOperatorState::probePayloadLabel() const {
  return QString::fromUtf8(kolo_format_byte_size(kolo_performance_probe_default_bytes()));
}

void KoloQtQuickOperatorState::runPerformanceProbe() {
  if (!jobQueue_ || !probe_ || isRunningStatus(probe_->phase)) return;
  const QString logs = sessionLogDirectory();
  QDir().mkpath(logs);
  const ProbeStartFlags flags = startPerformanceProbe(*probe_, jobQueue_.get(), logs, storageProbePath());
  if (flags.startPolling) probePollTimer_->start();
  if (flags.refreshRows) refreshDiagnosticsPanelRows();
  if (flags.notify) emit changed();
}

void KoloQtQuickOperatorState::pollPerformanceProbe() {
  if (!probe_) {
    probePollTimer_->stop();
    return;
  }
  const ProbePollResult result = kolo::qtquick::pollPerformanceProbe(*probe_, jobQueue_.get());
  if (result.stopPolling) probePollTimer_->stop();
  if (result.samplePresent)
    recordTimingSample(QStringLiteral("PerformanceProbe.Total"), result.sampleMilliseconds, result.sampleDetail);
  if (result.refreshRows) refreshDiagnosticsPanelRows();
  if (result.notify) emit changed();
}

}  // namespace kolo::qtquick
