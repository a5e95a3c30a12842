#include "diagnostics/diagnostics_rows.h"

#include <QLocale>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

namespace kolo::diagnostics {
namespace {

using Rows = QList<DiagnosticRow>;

QString number(qint64 n) { return QString::number(n); }

QString detectedOrMissing(int count) {
  return count < 1 ? QStringLiteral("Missing") : QStringLiteral("%1 detected").arg(count);
}

void systemRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("System");
  rows.append({s, QStringLiteral("Platform"), QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()});
  rows.append({s, QStringLiteral("Shell"), QStringLiteral("Qt Quick"), QStringLiteral("Operator and audience surfaces active")});
  // Figures of another folder, or of a check that failed, are never shown.
  const bool current = in.storage.value(QStringLiteral("path")).toString() == in.storagePath &&
                       in.storage.value(QStringLiteral("valid")).toBool();
  const QString updating = QStringLiteral("Updating");
  const qint64 available = in.storage.value(QStringLiteral("available")).toLongLong();
  const qint64 total = in.storage.value(QStringLiteral("total")).toLongLong();
  const QString used = current ? byteText(total - available) : updating;
  const QString availableText = current ? byteText(available) : updating;
  const QString totalText = current ? byteText(total) : updating;
  rows.append({s, QStringLiteral("Disk Usage"), used, QStringLiteral("%1 available of %2").arg(availableText, totalText)});
  rows.append({s, QStringLiteral("Media Folder"), in.mediaFolder.isEmpty() ? QStringLiteral("Not set") : in.mediaFolder,
               in.mediaIndexStatus});
  rows.append({s, QStringLiteral("Diagnostics"), in.diagnosticsEnabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"),
               QStringLiteral("%1 timing points").arg(in.timingPoints)});
}

void hardwareRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("Hardware");
  const QJsonObject audio = in.hardware.value(QStringLiteral("audio")).toObject();
  const QJsonObject video = in.hardware.value(QStringLiteral("video")).toObject();
  const int outputs = audio.value(QStringLiteral("outputCount")).toInt();
  const int inputs = audio.value(QStringLiteral("inputCount")).toInt();
  const int displays = video.value(QStringLiteral("displayCount")).toInt();
  const int videoInputs = video.value(QStringLiteral("videoInputCount")).toInt();
  rows.append({s, QStringLiteral("Audio Outputs"), detectedOrMissing(outputs),
               outputs < 1 ? QStringLiteral("No default output; playback cannot start")
                           : QStringLiteral("default %1; output route %2")
                                 .arg(audio.value(QStringLiteral("defaultOutput")).toString(),
                                      audio.value(QStringLiteral("decodedSinkFormat")).toString())});
  rows.append({s, QStringLiteral("Audio Inputs"), detectedOrMissing(inputs),
               inputs < 1 ? QStringLiteral("No microphone/input device")
                          : QStringLiteral("default %1").arg(audio.value(QStringLiteral("defaultInput")).toString())});
  rows.append({s, QStringLiteral("Displays"), detectedOrMissing(displays),
               displays < 2 ? QStringLiteral("single-display fallback; usable geometry tracked")
                            : QStringLiteral("audience display available; usable geometry tracked")});
  rows.append({s, QStringLiteral("Video Inputs"), detectedOrMissing(videoInputs),
               QStringLiteral("camera capture optional; MP4 karaoke uses decoded media video")});
  rows.append({s, QStringLiteral("Media Input Formats"), QStringLiteral("FFmpeg"),
               QStringLiteral("CDG+MP3, MP3, AAC-in-MP4, MP4, and other supported containers decode to PCM/video frames")});
}

void libraryRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("Library");
  rows.append({s, QStringLiteral("Media Library Size"), QStringLiteral("%1 tracks").arg(in.songCount), in.preflightSummary});
  rows.append({s, QStringLiteral("Published Page"), QStringLiteral("%1 rows").arg(in.pageRows),
               QStringLiteral("page %1 of %2, %3 total").arg(in.page).arg(in.pageCount).arg(in.totalRows)});
  rows.append({s, QStringLiteral("Media Issues"), number(in.issueCount),
               in.checking ? QStringLiteral("checking") : QStringLiteral("stored issue rows")});
  rows.append({s, QStringLiteral("Filename CommonCache"), in.cacheStatusText,
               in.cacheReady ? QStringLiteral("generation %1, %2, %3 ms build")
                                   .arg(in.cacheGeneration)
                                   .arg(byteText(qint64(in.cacheEntryBytes)))
                                   .arg(QString::number(in.cacheBuildMs, 'f', 1))
                             : QStringLiteral("target %1 words").arg(in.wordLimit)});
}

void sessionRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("Session");
  rows.append({s, QStringLiteral("Session Log"), in.sessionLog, QStringLiteral("Automatic local breadcrumbs; Open Logs to view")});
  rows.append({s, QStringLiteral("Singers"), number(in.singers), QStringLiteral("selected %1").arg(in.selectedSinger + 1)});
  rows.append({s, QStringLiteral("Queue"), number(in.queue),
               QStringLiteral("playback %1").arg(in.playback.isEmpty() ? QStringLiteral("idle") : in.playback)});
  rows.append({s, QStringLiteral("Recent History"), number(in.history), QStringLiteral("undo %1, redo %2").arg(in.undo).arg(in.redo)});
  rows.append({s, QStringLiteral("Recovery"), in.recoveryStatus,
               in.recoveryProtected ? QStringLiteral("protected") : QStringLiteral("writable")});
  rows.append({s, QStringLiteral("Music Tracks"), number(in.musicTracks), QStringLiteral("mode %1").arg(in.musicMode)});
  rows.append({s, QStringLiteral("Soundboard Clips"), number(in.soundboardClips),
               in.activeClip.isEmpty() ? QStringLiteral("idle") : in.activeClip});
}

void remoteAndJobsRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("Remote and Jobs");
  rows.append({s, QStringLiteral("Remote Queue"), in.listening ? QStringLiteral("Listening") : QStringLiteral("Stopped"),
               in.remoteStatus});
  rows.append({s, QStringLiteral("Remote Requests"), number(in.requests),
               QStringLiteral("%1 active connections").arg(in.connections)});
  rows.append({s, QStringLiteral("Remote Jobs"), number(in.retainedJobs), QStringLiteral("retained shell job results")});
  if (!in.jobs.present) return;
  rows.append({s, QStringLiteral("Core Job Queue"),
               QStringLiteral("%1 submitted, %2 completed").arg(in.jobs.submitted).arg(in.jobs.completed),
               QStringLiteral("%1 failed, %2 active, %3 pending, %4 retained, %5 workers")
                   .arg(in.jobs.failed)
                   .arg(in.jobs.active)
                   .arg(in.jobs.pending)
                   .arg(in.jobs.retained)
                   .arg(in.jobs.workers)});
}

void configurationRows(const DiagnosticsInputs& in, Rows& rows) {
  const QString s = QStringLiteral("Configuration");
  rows.append({s, QStringLiteral("Profile"), in.profile, QStringLiteral("skin %1, chrome %2").arg(in.skin, in.chrome)});
  rows.append({s, QStringLiteral("Equalizer"), in.dspActive ? QStringLiteral("DSP active") : QStringLiteral("Flat bypass"),
               in.musicRoute ? QStringLiteral("Music route") : QStringLiteral("karaoke route")});
  rows.append({s, QStringLiteral("Performance Probe"), in.probePhase, in.probeStatus});
}

DiagnosticRow audioBufferRow(const QString& name, const QVariantMap& stats) {
  const int pending = stats.value(QStringLiteral("pendingBytes")).toInt();
  const int free = stats.value(QStringLiteral("bytesFree")).toInt();
  const int buffer = stats.value(QStringLiteral("bufferBytes")).toInt();
  const quint64 idle = stats.value(QStringLiteral("idleTransitions")).toULongLong();
  const int rate = stats.value(QStringLiteral("sampleRate")).toInt();
  const int channels = stats.value(QStringLiteral("channels")).toInt();
  return {QStringLiteral("Audio"), name,
          buffer < 1 ? QStringLiteral("No sink") : QStringLiteral("%1 pending, %2 free").arg(byteText(pending), byteText(free)),
          QStringLiteral("%1 buffer, %2 idle, %3 Hz/%4 ch").arg(byteText(buffer)).arg(idle).arg(rate).arg(channels)};
}

void playbackRows(const CdgFrameStats& cdg, Rows& rows) {
  const QString s = QStringLiteral("Playback");
  const quint64 n = cdg.frames;
  const double averageRender = n == 0 ? 0.0 : cdg.renderTotalMs / double(n);
  const double averageGap = n >= 2 ? double(cdg.gapTotalMs) / double(n - 1) : 0.0;
  rows.append({s, QStringLiteral("CDG Frames"), QStringLiteral("%1 rendered").arg(n),
               QStringLiteral("%1 ms avg gap, %2 ms max gap")
                   .arg(QString::number(averageGap, 'f', 1), QString::number(double(cdg.gapMaximumMs), 'g', 6))});
  rows.append({s, QStringLiteral("CDG Render Cost"), QStringLiteral("%1 ms avg").arg(QString::number(averageRender, 'f', 2)),
               QStringLiteral("%1 ms max, %2 sync changes")
                   .arg(QString::number(cdg.renderMaximumMs, 'f', 2))
                   .arg(cdg.syncChanges)});
}

}  // namespace

void countCdgFrame(CdgFrameStats& stats, double renderMs, qint64 nowMs) {
  ++stats.frames;
  stats.renderTotalMs += renderMs;
  stats.renderMaximumMs = std::max(stats.renderMaximumMs, renderMs);
  if (stats.lastFrameAtMs >= 0) {
    const qint64 gap = nowMs - stats.lastFrameAtMs;
    stats.gapTotalMs += gap;
    stats.gapMaximumMs = std::max(stats.gapMaximumMs, gap);
  }
  stats.lastFrameAtMs = nowMs;
}

QString byteText(qint64 bytes) { return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat); }

bool anyEqualizerActive(const QList<QVariantList>& gainLists) {
  for (const QVariantList& gains : gainLists)
    for (const QVariant& gain : gains)
      if (std::fabs(gain.toDouble()) >= 0.01) return true;
  return false;
}

QList<DiagnosticRow> buildDiagnosticsRows(const DiagnosticsInputs& in) {
  Rows rows;
  rows.reserve(33);
  systemRows(in, rows);
  hardwareRows(in, rows);
  libraryRows(in, rows);
  sessionRows(in, rows);
  remoteAndJobsRows(in, rows);
  configurationRows(in, rows);
  rows.append(audioBufferRow(QStringLiteral("Karaoke Buffer"), in.karaokeBuffer));
  rows.append(audioBufferRow(QStringLiteral("Filler A Buffer"), in.fillerABuffer));
  rows.append(audioBufferRow(QStringLiteral("Filler B Buffer"), in.fillerBBuffer));
  playbackRows(in.cdg, rows);
  return rows;
}

QVariantList diagnosticsStatusRowMaps(const QList<DiagnosticRow>& rows) {
  QVariantList maps;
  maps.reserve(rows.size());
  for (const DiagnosticRow& r : rows)
    maps.append(QVariantMap{{QStringLiteral("section"), r.section},
                            {QStringLiteral("name"), r.name},
                            {QStringLiteral("value"), r.value},
                            {QStringLiteral("detail"), r.detail}});
  return maps;
}

QStringList diagnosticsRowLines(const QList<DiagnosticRow>& rows) {
  QStringList lines;
  lines.reserve(rows.size());
  for (const DiagnosticRow& r : rows) lines.append(QStringLiteral("%1: %2 (%3)").arg(r.name, r.value, r.detail));
  return lines;
}

}  // namespace kolo::diagnostics
