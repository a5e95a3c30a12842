#include "media_preparation/preload_candidates.h"

#include "transport/playback_paths.h"

#include <QFileInfo>

namespace kolo::qtquick {

namespace {
QString lowerSuffix(const QString& path) { return QFileInfo(path).suffix().toLower(); }
}  // namespace

bool isPreparedPackagePath(const QString& path) {
  const QString suffix = lowerSuffix(path);
  return suffix == QStringLiteral("zip") || suffix == QStringLiteral("txt");
}

QueuedPreloadCandidates queuedPreloadCandidates(const QStringList& paths, int limit) {
  QueuedPreloadCandidates candidates;
  for (const QString& path : paths) {
    if (candidates.list.size() >= limit) break;
    if (path.trimmed().isEmpty() || kolo::transport::isVideoMediaPath(path) || isPreparedPackagePath(path)) continue;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute.isEmpty() || candidates.set.contains(absolute)) continue;
    candidates.list.append(absolute);
    candidates.set.insert(absolute);
  }
  return candidates;
}

}  // namespace kolo::qtquick
