// Recovery archives as the operator sees them: archiving the saved show,
// discarding it, and the session records listed in the session window.
#include "operator_state/operator_state.h"

#include "recovery/recovery_archives.h"
#include "recovery/recovery_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QTimer>
#include <QUrl>

namespace kolo::qtquick {
namespace {

EventRecoveryFiles operatorRecoveryFiles() { return eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT")); }

}  // namespace

bool KoloQtQuickOperatorState::archiveCurrentEventRecovery(QString* name) {
  const bool requireSuccess = !session_.recoveryProtected;
  if (!refreshRecoveryWriterStatus(false)) return false;
  recoveryAutosaveTimer_->stop();
  const bool wasAutosaving = session_.autosaving;
  session_.autosaving = true;
  saveEventRecovery();
  session_.autosaving = wasAutosaving;
  if (!refreshRecoveryWriterStatus(requireSuccess)) return false;
  return writeRecoveryArchive(operatorRecoveryFiles(), kRecoveryArchiveKeepCount, kRecoveryArchiveMaxBytes, name);
}

void KoloQtQuickOperatorState::discardEventRecovery() {
  if (!refreshRecoveryWriterStatus(false)) return;
  recoveryAutosaveTimer_->stop();
  const bool removed = removeRecoveryFiles(operatorRecoveryFiles());
  session_.recoveryAvailable = !removed;
  session_.recoveryProtected = !removed;
  // The files are gone or protected: nothing of an earlier run is left to overwrite.
  if (removed) recoverySave_.savedShowSecured = true;
  setRecoverySentence(removed ? QStringLiteral("Event recovery discarded")
                              : QStringLiteral("Saved session could not be discarded; recovery files remain protected"));
  emit recoveryStateChanged();
  emit changed();
}

void KoloQtQuickOperatorState::openRecoveryArchivesFolder() {
  const QString folder = operatorRecoveryFiles().archivesFolder;
  QDir().mkpath(folder);
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  status_.status = QStringLiteral("Opened recovery archives folder");
  emit changed();
}

void KoloQtQuickOperatorState::refreshRecoveryArchives() {
  recoverySave_.archiveRows.clear();
  recoverySave_.archivePaths.clear();
  clearAuditReportCaches();
  const int generation = ++recoverySave_.archiveScanGeneration;
  const EventRecoveryFiles files = operatorRecoveryFiles();
  runMediaCheck([files] { return recoveryArchiveRowsJson(files); },
                [this, generation](const QVariantMap& result) { finishRecoveryArchiveScan(generation, result); },
                KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishRecoveryArchiveScan(int generation, const QVariantMap& result) {
  if (generation != recoverySave_.archiveScanGeneration) return;
  recoverySave_.archiveRows = result.value(QStringLiteral("rows")).toList();
  recoverySave_.archivePaths = result.value(QStringLiteral("paths")).toStringList();
  readAuditSessionRecords();
  emit changed();
}

void KoloQtQuickOperatorState::showSessionDialog() {
  recoverySave_.sessionDialogVisible = true;
  refreshRecoveryArchives();
  status_.status = QStringLiteral("Session management visible");
  emit changed();
}

void KoloQtQuickOperatorState::hideSessionDialog() {
  recoverySave_.sessionDialogVisible = false;
  status_.status = QStringLiteral("Session management hidden");
  emit changed();
}

}  // namespace kolo::qtquick
