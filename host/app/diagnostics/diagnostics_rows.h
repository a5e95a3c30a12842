// The Status rows of the diagnostics window, built in one pass from a copy of
// the operator state's values. Building never measures anything itself.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::diagnostics {

struct DiagnosticRow {
  QString section;
  QString name;
  QString value;
  QString detail;
  bool operator==(const DiagnosticRow&) const = default;
};

// Counters of the core's operation job queue; all 0 when there is no queue.
struct CoreJobQueueStats {
  bool present = false;
  quint64 submitted = 0;
  quint64 completed = 0;
  quint64 failed = 0;
  quint64 active = 0;
  quint64 pending = 0;
  quint64 retained = 0;
  quint64 workers = 0;
};

// Frames of the CD+G song on show, reset when a renderer is prepared.
struct CdgFrameStats {
  quint64 frames = 0;
  double renderTotalMs = 0;
  double renderMaximumMs = 0;
  qint64 gapTotalMs = 0;
  qint64 gapMaximumMs = 0;
  quint64 syncChanges = 0;
  qint64 lastFrameAtMs = -1;  // monotonic; -1 before the first frame
};

// Counts one accepted frame rendered in `renderMs`, seen at the monotonic `nowMs`.
void countCdgFrame(CdgFrameStats& stats, double renderMs, qint64 nowMs);

struct DiagnosticsInputs {
  // System
  QString storagePath;
  QVariantMap storage;  // {"path", "valid", "available", "total"}
  QString mediaFolder;
  QString mediaIndexStatus;
  bool diagnosticsEnabled = false;
  int timingPoints = 0;
  // Hardware
  QJsonObject hardware;
  // Library
  int songCount = 0;
  QString preflightSummary;
  int pageRows = 0;
  int page = 0;
  int pageCount = 0;
  int totalRows = 0;
  int issueCount = 0;
  bool checking = false;
  QString cacheStatusText;
  bool cacheReady = false;
  quint64 cacheGeneration = 0;
  quint64 cacheEntryBytes = 0;
  double cacheBuildMs = 0;
  int wordLimit = 0;
  // Session
  QString sessionLog;
  int singers = 0;
  int selectedSinger = -1;
  int queue = 0;
  QString playback;
  int history = 0;
  int undo = 0;
  int redo = 0;
  QString recoveryStatus;
  bool recoveryProtected = false;
  int musicTracks = 0;
  QString musicMode;
  int soundboardClips = 0;
  QString activeClip;
  // Remote and Jobs
  bool listening = false;
  QString remoteStatus;
  int requests = 0;
  int connections = 0;
  int retainedJobs = 0;
  CoreJobQueueStats jobs;
  // Configuration
  QString profile;
  QString skin;
  QString chrome;
  bool dspActive = false;
  bool musicRoute = false;
  QString probePhase = QStringLiteral("idle");
  QString probeStatus = QStringLiteral("Ready");
  // Audio: karaoke, music deck A, music deck B
  QVariantMap karaokeBuffer;
  QVariantMap fillerABuffer;
  QVariantMap fillerBBuffer;
  // Playback
  CdgFrameStats cdg;
};

// The data size in IEC units with two decimals, as the default locale writes it.
QString byteText(qint64 bytes);

// True when any gain of the equaliser lists reaches 0.01 in magnitude.
bool anyEqualizerActive(const QList<QVariantList>& gainLists);

QList<DiagnosticRow> buildDiagnosticsRows(const DiagnosticsInputs& inputs);

// {"section", "name", "value", "detail"} per row.
QVariantList diagnosticsStatusRowMaps(const QList<DiagnosticRow>& rows);
// "name: value (detail)" per row.
QStringList diagnosticsRowLines(const QList<DiagnosticRow>& rows);

}  // namespace kolo::diagnostics
