#include "operator_state/background_work.h"

#include "library/index_import.h"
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
  const TracedImport result = importGenerationTraced(core, generation);
  const bool pruned = result.error.isEmpty() && KoloSongIndexController::pruneGenerations(indexRoot);
  return {{QStringLiteral("imported"), result.imported},
          {QStringLiteral("error"), result.error},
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
