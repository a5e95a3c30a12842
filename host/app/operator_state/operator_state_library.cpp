// Media folder, song index and preflight state.
#include "operator_state/operator_state.h"

#include "common_cache/common_cache_controller.h"
#include "library/library_controller.h"
#include "remote/index_progress_text.h"

#include <QTimer>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::mediaIndexProgressTextValue() const {
  return indexProgressText(libraryState_.mediaIndexing, libraryState_.mediaIndexProgressProcessed,
                           libraryState_.mediaIndexProgressTotal, libraryState_.indexStatusText);
}

bool KoloQtQuickOperatorState::mediaLibraryBusy() const {
  return outstandingTasks_ > 0 || (commonCache_ && commonCache_->workerBusy()) || libraryState_.mediaIndexing ||
         libraryState_.mediaPreflightInProgress;
}

void KoloQtQuickOperatorState::applyPreflightWatcherResult() {
  // The run has finished: copy its one result out before applying it.
  const QVariantMap result = preflightWatcher_->future().resultCount() > 0 ? preflightWatcher_->result()
                                                                            : QVariantMap();
  applyMediaPreflightResult(result);
}

}  // namespace kolo::qtquick

namespace kolo::qtquick {

void KoloQtQuickOperatorState::finishMediaLocationCheck(const QVariantMap& result) {
  const bool available = result.value(QStringLiteral("available")).toBool();
  if (available == libraryState_.mediaFolderAvailable) return;
  libraryState_.mediaFolderAvailable = available;
  emit changed();
}

void KoloQtQuickOperatorState::mediaIndexLoadCompletion(const QVariantMap& result, const QString&) {
  const int imported = result.value(QStringLiteral("imported")).toInt();
  const QString error = result.value(QStringLiteral("error")).toString();
  const bool succeeded = imported >= 0 && error.isEmpty();
  libraryState_.mediaIndexing = false;
  if (succeeded) {
    libraryState_.mediaIndexProgressProcessed = static_cast<quint64>(imported);
    libraryState_.mediaIndexProgressTotal = static_cast<quint64>(imported);
    library_->setIndexProgressPercent(100);
    libraryState_.mediaPreflightSummary = QStringLiteral("Media files not checked");
    libraryState_.mediaPreflightIssueRows.clear();
    QString text = QStringLiteral("Library ready: %1 songs").arg(imported);
    if (!result.value(QStringLiteral("cachePruned")).toBool()) {
      text += QStringLiteral(" · Previous cache cleanup failed; check cache folder permissions");
    }
    libraryState_.indexStatusText = text;
    QTimer::singleShot(0, this, [this] { rebuildCommonSearchCache(); });
  } else {
    libraryState_.indexStatusText =
        error.isEmpty() ? QStringLiteral("Media index load failed: no tracks were imported")
                        : QStringLiteral("Media index load failed: %1").arg(error);
    if (libraryState_.rebuildAnnounced) showToast(libraryState_.indexStatusText);
  }
  status_.status = libraryState_.indexStatusText;
  libraryState_.rebuildAnnounced = false;
  emit changed();
}

// Stand-ins until the library features land.
void KoloQtQuickOperatorState::applyMediaPreflightResult(const QVariantMap&) {
  libraryState_.mediaPreflightInProgress = false;
  emit changed();
}

void KoloQtQuickOperatorState::rebuildCommonSearchCache() {}

void KoloQtQuickOperatorState::startMediaIndexRebuild(const QStringList& folders) {
  if (folders.isEmpty()) return;
  libraryState_.rebuildRequested = true;
  libraryState_.indexStatusText = QStringLiteral("Scanning media folders...");
  setStatusText(libraryState_.indexStatusText);
}

}  // namespace kolo::qtquick
