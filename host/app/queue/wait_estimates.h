#pragma once
// Song lengths and the singers' wait estimates: texts, the queue identity
// that decides when lengths are probed again, and the estimate rows.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace kolo::queue {

// Lowercase hex SHA-256 over, per entry: decimal id, NUL, UTF-8 path, NUL.
QString queueSignature(const QList<std::pair<int, QString>>& entries);

// "3:07" or "1:02:03"; "--:--" when the length is unknown (0 or less).
QString queueEntryDurationText(qint64 milliseconds);
// "03:07" or "100:00" (minutes only); "—" when unknown.
QString songLengthText(qint64 milliseconds);
// "00:00:00" with hours of two digits or more.
QString queueTotalDurationText(double seconds);
// Local "HH:mm"; "—" for 0 or less.
QString clockText(qint64 epochMilliseconds);

inline const QString kTimingNote = QStringLiteral(
    "Estimate assumes continuous playback, one queued song per ready singer, and no breaks. Unknown song lengths are "
    "skipped until their durations are known. Last performance is the recorded history time.");

struct EstimateInputs {
  QVariantList singerRows;  // base rows in rotation order ("id", "state", ...)
  QHash<int, QString> firstQueuedPath;     // singer id to the path of their first queued entry
  QHash<int, double> lastPlayedSeconds;    // singer id to their latest history time
  QHash<int, qint64> addedAt;              // singer id to epoch ms
  QHash<QString, qint64> durations;        // media path to length, 0 unknown
  bool live = false;
  int currentSingerId = 0;
  double playbackDurationMs = 0;
  double playbackPositionMs = 0;
  QString currentPath;
};

// The rows with "coreIndex", "songLength", "lastPerformance",
// "enteredRotation", "nextWaitMilliseconds" and "timingNote"; the live
// singer's row first.
QVariantList nextWaitEstimates(const EstimateInputs& in);

}  // namespace kolo::queue
