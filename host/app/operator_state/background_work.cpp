#include "operator_state/background_work.h"

#include "library/primitive_diagnostics.h"
#include "song_index/song_index_controller.h"
#include "trace/session_trace.h"

#include "api/kolo_core.h"
#include "handles/kolo_core_handles.h"
#include "media_handles/kolo_media_handles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStorageInfo>

namespace kolo::qtquick {

QVariantMap importIndexGeneration(kolo_core* core, const QString& generation, const QString& indexRoot) {
  QElapsedTimer clock;
  clock.start();
  IoOperationTrace span(QStringLiteral("index.tracks.import"));
  const int32_t imported = kolo_core_import_index(core, generation.toUtf8().constData());
  const QString error = QString::fromUtf8(kolo_core_last_error(core));
  const QJsonObject report = QJsonDocument::fromJson(kolo_core_rejection_report(core)).object();
  QJsonObject details = summarizePrimitiveDiagnostics({{QStringLiteral("primitiveDiagnostics"), report}});
  details.insert(QStringLiteral("imported"), imported);
  span.finish(error.isEmpty() && imported >= 0 ? QStringLiteral("ok") : QStringLiteral("failed"), details);
  const bool pruned = error.isEmpty() && KoloSongIndexController::pruneGenerations(indexRoot);
  return {{QStringLiteral("imported"), imported},
          {QStringLiteral("error"), error},
          {QStringLiteral("cachePruned"), pruned},
          {QStringLiteral("elapsedMilliseconds"), clock.nsecsElapsed() / 1e6},
          {QStringLiteral("generation"), generation}};
}

QVariantMap probeStorage(const QString& path) {
  QStorageInfo volume(path);
  volume.refresh();
  return {{QStringLiteral("path"), path},
          {QStringLiteral("valid"), volume.isValid()},
          {QStringLiteral("available"), static_cast<qint64>(volume.bytesAvailable())},
          {QStringLiteral("total"), static_cast<qint64>(volume.bytesTotal())}};
}

QVariantMap probeMediaLocation(const QString& path) {
  const bool available = !path.isEmpty() && QFileInfo(path).isDir();
  return {{QStringLiteral("available"), available}};
}

void CdgRendererFree::operator()(kolo_cdg_renderer* renderer) const { kolo_cdg_renderer_free(renderer); }

QVariantMap prepareCdgRenderer(const std::shared_ptr<PreparedCdgRenderer>& holder, const QString& cdgPath,
                               const CancelFlag& cancel) {
  QElapsedTimer clock;
  clock.start();
  bool loaded = false;
  {
    std::lock_guard lock(holder->mutex);
    holder->renderer.reset(kolo_cdg_renderer_create());
    if (holder->renderer &&
        kolo_cdg_renderer_load(holder->renderer.get(), cdgPath.toUtf8().constData()) == 1) {
      const auto cancelled = [](void* flag) -> int {
        const auto* cancelFlag = static_cast<const std::atomic_bool*>(flag);
        return cancelFlag && cancelFlag->load() ? 1 : 0;
      };
      loaded = kolo_cdg_renderer_prepare_seek_checkpoints(holder->renderer.get(), cancelled, cancel.get()) == 1;
    }
  }
  return {{QStringLiteral("loaded"), loaded}, {QStringLiteral("prepareMs"), clock.nsecsElapsed() / 1e6}};
}

std::mutex& portableSettingsWriteLock() {
  static std::mutex lock;
  return lock;
}

QVariantMap runPortableSettingsSave(const PortableSettingsSave& save) {
  std::lock_guard lock(portableSettingsWriteLock());
  if (save.counter->load() != save.generation) return {{QStringLiteral("cancelled"), true}};
  return save.write();
}

}  // namespace kolo::qtquick
