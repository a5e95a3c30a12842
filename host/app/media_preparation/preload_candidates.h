// Which upcoming queue files are read ahead into memory, and when a failed
// read may be tried again.
#pragma once

#include <QSet>
#include <QStringList>

namespace kolo::qtquick {

inline constexpr int kQueuedPreloadLimit = 10;
inline constexpr qint64 kPreloadRetryMilliseconds = 5000;

struct QueuedPreloadCandidates {
  QStringList list;
  QSet<QString> set;
};

// Audio that plays from memory: no video, no karaoke ZIP, no UltraStar text.
QueuedPreloadCandidates queuedPreloadCandidates(const QStringList& paths, int limit);

// Both times on a monotonic clock; a failure exactly at the delay is retried.
inline bool preloadRetryDue(qint64 failedAtMs, qint64 nowMs) {
  return nowMs - failedAtMs >= kPreloadRetryMilliseconds;
}

// The lower-case suffix is "zip" or "txt": prepared from a package, never read as is.
bool isPreparedPackagePath(const QString& path);

}  // namespace kolo::qtquick
