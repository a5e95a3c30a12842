// Background tasks of the operator state: the one submit operation and the
// tasks the frame itself starts (song index load, storage and location probes).
#include "operator_state/operator_state.h"

#include "operator_state/background_work.h"

#include "common_cache/common_cache_controller.h"
#include "diagnostics/hardware_inventory.h"
#include "library/library_controller.h"
#include "song_index/song_index_controller.h"

#include <QDir>
#include <QStandardPaths>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::runMediaCheck(Work work, Completion completion, Lane lane, CancelFlag cancel) {
  if (shuttingDown_.load()) return;
  if (!mediaWorkQueue_) mediaWorkQueue_ = std::make_unique<KoloMediaWorkQueue>();
  ++outstandingTasks_;
  auto wrapped = [this, completion = std::move(completion)](const QVariantMap& result) {
    --outstandingTasks_;
    if (shuttingDown_.load()) return;
    completion(result);
  };
  mediaWorkQueue_->submit(std::move(work), std::move(wrapped), lane, std::move(cancel));
}

void KoloQtQuickOperatorState::onSongIndexProgress(int percent, qulonglong processed, qulonglong total,
                                                   const QString& status) {
  const bool wasIndexing = libraryState_.mediaIndexing;
  libraryState_.mediaIndexing = true;
  libraryState_.mediaIndexProgressProcessed = processed;
  libraryState_.mediaIndexProgressTotal = total;
  libraryState_.indexStatusText = status;
  library_->setIndexProgressPercent(percent);
  if (wasIndexing) {
    emit library_->changed();
  } else {
    emit changed();
  }
}

void KoloQtQuickOperatorState::onSongIndexUpdated(const QString& status) {
  const QString generation = core_ ? songIndex_->currentGenerationPath() : QString();
  if (generation.isEmpty()) {
    libraryState_.indexStatusText = status;
    setStatusText(status);
    return;
  }
  const bool wasIndexing = libraryState_.mediaIndexing;
  libraryState_.mediaIndexing = true;
  library_->setIndexProgressPercent(98);
  libraryState_.indexStatusText = wasIndexing ? QStringLiteral("Loading rebuilt library...")
                                              : QStringLiteral("Loading saved library cache...");
  setStatusText(libraryState_.indexStatusText);
  kolo_core* core = core_.get();
  runMediaCheck([core, generation, root = fuzzyIndexCacheDirectory()] {
        return importIndexGeneration(core, generation, root);
      },
      [this, status](const QVariantMap& result) { mediaIndexLoadCompletion(result, status); },
      KoloMediaWorkQueue::SpeculativeLane);
}

void KoloQtQuickOperatorState::onSongIndexUnavailable(const QString& status) {
  libraryState_.mediaIndexing = false;
  libraryState_.indexStatusText = status;
  status_.status = status;
  libraryState_.rebuildRequested = false;
  // A remote rebuild that ends here would otherwise wait forever.
  completeRemoteRebuildJob(false, 0, status);
  if (libraryState_.rebuildAnnounced) showToast(status);
  libraryState_.rebuildAnnounced = false;
  emit changed();
}

void KoloQtQuickOperatorState::checkSavedLibraryCache() {
  if (songIndex_->loadCurrentGeneration(fuzzyIndexCacheDirectory())) return;
  libraryState_.indexStatusText = QStringLiteral("No saved library cache. Choose Rebuild Library to create it.");
  emit library_->changed();
}

QString KoloQtQuickOperatorState::fuzzyIndexCacheDirectory() const {
  const QString root = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed();
  const QString cache = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                       : QDir(root).filePath(QStringLiteral("cache"));
  return QDir(cache).filePath(QStringLiteral("fuzzy-index"));
}

void KoloQtQuickOperatorState::requestHardwareDiagnostics() {
  // One measurement at a time: a tick during a slow volume is skipped.
  if (isShuttingDown() || diagnostics_.storageProbePending) return;
  diagnostics_.hardware = captureHardwareInventory();
  refreshAudioOutputDevices();
  diagnostics_.storageProbePending = true;
  const QString path = storageProbePath();
  runMediaCheck([path] { return probeStorage(path); },
                [this, path](const QVariantMap& result) { finishStorageProbe(path, result); },
                KoloMediaWorkQueue::GeneralLane);
}

QString KoloQtQuickOperatorState::storageProbePath() const {
  return settings_.mediaFolders.mediaFolder.isEmpty()
             ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
             : settings_.mediaFolders.mediaFolder;
}

void KoloQtQuickOperatorState::finishStorageProbe(const QString& probedPath, const QVariantMap& result) {
  diagnostics_.storageProbePending = false;
  // A result for a folder that is no longer current is dropped.
  if (storageProbePath() != probedPath) return;
  diagnostics_.storage = result;
  refreshDiagnosticsPanelRows();
  emit diagnosticsChanged();
}

}  // namespace kolo::qtquick
