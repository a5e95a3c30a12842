#include "library/index_import.h"

#include "library/primitive_diagnostics.h"
#include "song_index/index_root.h"
#include "song_index/song_index_controller.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {

TracedImport importGenerationTraced(kolo_core* core, const QString& generationFolder) {
  IoOperationTrace span(QStringLiteral("index.tracks.import"));
  TracedImport result;
  result.imported = kolo_core_import_index(core, generationFolder.toUtf8().constData());
  result.error = QString::fromUtf8(kolo_core_last_error(core));
  const QJsonObject report = QJsonDocument::fromJson(kolo_core_rejection_report(core)).object();
  QJsonObject details = summarizePrimitiveDiagnostics({{QStringLiteral("primitiveDiagnostics"), report}});
  details.insert(QStringLiteral("imported"), result.imported);
  span.finish(result.error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("failed"), details);
  return result;
}

int importTracks(kolo_core* core, const QString& indexRoot, const QString& mediaRoot) {
  if (core == nullptr || indexRoot.isEmpty() || mediaRoot.isEmpty()) return 0;
  const QString generation = KoloSongIndexController::currentGenerationDirectory(indexRoot);
  if (generation.isEmpty() || !KoloSongIndexController::isManifestCompatible(generation) ||
      !manifestCoversMediaRoot(generation, mediaRoot))
    return 0;
  return std::max(importGenerationTraced(core, generation).imported, 0);
}

QString canonicalMediaRootPath(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool manifestCoversMediaRoot(const QString& generationFolder, const QString& mediaRoot) {
  const auto bytes = readBoundedFile(generationFolder + QStringLiteral("/manifest.json"), kManifestMaxBytes);
  if (!bytes) return false;
  const QJsonObject manifest = QJsonDocument::fromJson(*bytes).object();
  const QString wanted = canonicalMediaRootPath(mediaRoot);
  const QJsonArray roots = manifest.value(QStringLiteral("mediaRoots")).toArray();
  const auto names = [&wanted](const QString& root) { return !root.isEmpty() && canonicalMediaRootPath(root) == wanted; };
  if (roots.isEmpty()) return names(manifest.value(QStringLiteral("mediaRoot")).toString());
  return std::any_of(roots.begin(), roots.end(), [&names](const QJsonValue& root) { return names(root.toString()); });
}

}  // namespace kolo::qtquick
