// Work functions of the operator state's background tasks that carry logic of
// their own. Each runs on a lane thread and touches only what it is given.
#pragma once

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

struct kolo_core;
struct kolo_cdg_renderer;

namespace kolo::qtquick {

using CancelFlag = std::shared_ptr<std::atomic_bool>;

// A report export's result: {"ok": what the writer returned}.
inline QVariantMap exportResult(bool written) { return {{QStringLiteral("ok"), written}}; }

// Imports one index generation into the core; prunes older generations of
// `indexRoot` only when the import reported no error.
QVariantMap importIndexGeneration(kolo_core* core, const QString& generation, const QString& indexRoot);

// {"path", "valid", "available", "total"} of the volume holding `path`.
QVariantMap probeStorage(const QString& path);

// {"available": the path is not empty and names an existing folder}.
QVariantMap probeMediaLocation(const QString& path);

struct CdgRendererFree {
  void operator()(kolo_cdg_renderer* renderer) const;
};

// The renderer a CD+G preparation hands to its completion.
struct PreparedCdgRenderer {
  std::mutex mutex;
  std::unique_ptr<kolo_cdg_renderer, CdgRendererFree> renderer;
};

// Creates a renderer in `holder`, loads `cdgPath` and builds its seek
// checkpoints, polling `cancel`; {"loaded", "prepareMs"}.
QVariantMap prepareCdgRenderer(const std::shared_ptr<PreparedCdgRenderer>& holder, const QString& cdgPath,
                               const CancelFlag& cancel);

// One queued portable-settings save: only the newest generation writes.
struct PortableSettingsSave {
  std::shared_ptr<std::atomic<uint64_t>> counter;
  uint64_t generation = 0;
  std::function<QVariantMap()> write;
};
// The lock every portable-settings write holds, synchronous or not.
std::mutex& portableSettingsWriteLock();
QVariantMap runPortableSettingsSave(const PortableSettingsSave& save);

}  // namespace kolo::qtquick
