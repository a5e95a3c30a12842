// Update readiness, the session checkpoint before an update and the private
// snapshot of the operator's data that a repair can verify.
#include "operator_state/operator_state.h"

#include "recovery/recovery_files.h"
#include "startup/settings_paths.h"
#include "update_snapshot/retained_settings.h"
#include "update_snapshot/source_locations.h"
#include "update_snapshot/update_snapshot.h"
#include "updates/update_readiness.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kolo::qtquick {
namespace {

bool refuse(QString* message, const QString& text) {
  if (message) *message = text;
  return false;
}

}  // namespace

QString KoloQtQuickOperatorState::updateBlockReason() const {
  kolo::updates::UpdateReadinessFacts facts;
  facts.shuttingDown = shuttingDown_.load();
  facts.corePresent = core_ != nullptr;
  facts.sessionWriterUsable = recoveryWriter_ && recoveryWriter_->locked();
  facts.sessionProtected = session_.recoveryProtected;
  facts.sessionRestoreRunning = edits_.sessionRestoreRunning;
  facts.songImportRunning = edits_.importingDroppedSongs;
  facts.mediaJobsInFlight = outstandingTasks_;
  facts.queueMediaCheckRunning = rows_.queueMediaCheckRunning;
  facts.duplicateQueueRequestHeld = heldQueueAction_.isHeld();
  facts.playbackStatus = playbackStatus();
  facts.musicDeckAStatus = fillerDeckAStatus();
  facts.musicDeckBStatus = fillerDeckBStatus();
  facts.automaticDeckTransition = fillerAutomaticTransitionInProgress();
  facts.activeSoundboardClip = activeSoundboardClip();
  facts.recordingArmed = recordingArmed();
  return kolo::updates::updateBlockReason(facts);
}

bool KoloQtQuickOperatorState::saveSessionForUpdate(QString* message) {
  const QString reason = updateBlockReason();
  if (!reason.isEmpty()) return refuse(message, reason);
  if (!persistSettings(true)) return refuse(message, QStringLiteral("Could not persist settings for this update"));

  const uint64_t ticketBefore = recoverySave_.latestSubmittedTicket;
  // The quiet autosave path: no status refresh and no "protected" message.
  const bool wasAutosaving = session_.autosaving;
  session_.autosaving = true;
  saveEventRecovery();
  session_.autosaving = wasAutosaving;
  // Blocks until the writer has nothing in flight, so the result is final.
  const KoloRecoveryWriter::Result result = recoveryWriter_->status();
  applyRecoveryWriteResult(result);

  const uint64_t ticket = recoverySave_.latestSubmittedTicket;
  if (ticket > ticketBefore && result.ticket == ticket && result.ok && !session_.recoveryProtected) {
    if (message) message->clear();
    return true;
  }
  return refuse(message, result.message.isEmpty() ? QStringLiteral("Could not save the session for this update")
                                                  : result.message);
}

bool KoloQtQuickOperatorState::prepareUpdateDataSnapshot(QString* outputPath, QString* message) {
  using namespace kolo::update_snapshot;
  if (!outputPath) return false;
  outputPath->clear();
  QString text;
  if (!saveSessionForUpdate(&text)) return refuse(message, text);

  const EventRecoveryFiles files = eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT"));
  const QString portable = portableSettingsPath();
  const QString security = profileSecurityFilePath();
  SnapshotComponents components;
  const std::pair<QString, QString> sources[] = {{QStringLiteral("event-recovery.json"), files.recoveryFile},
                                                 {QStringLiteral("portable-settings.json"), portable},
                                                 {QStringLiteral("profile-security.kolo"), security}};
  for (const auto& [name, path] : sources) {
    if (!readSnapshotSource(components, name, path))
      return refuse(message, QStringLiteral("Could not read prepared update recovery data"));
  }

  QSettings store;
  QByteArray exported;
  if (!exportRetainedSettings(store, exported, text)) return refuse(message, text);
  components.insert(QStringLiteral("qt-settings.bin"), exported);

  const QString root = QFileInfo(files.recoveryFile).canonicalPath();
  UpdateSourceLocations locations;
  locations.eventRecovery = QDir::cleanPath(QFileInfo(files.recoveryFile).absoluteFilePath());
  locations.portableSettings = QDir::cleanPath(QFileInfo(portable).absoluteFilePath());
  locations.profileSecurity = QDir::cleanPath(QFileInfo(security).absoluteFilePath());
  locations.sessionHistory = QDir(root).filePath(QStringLiteral("session-history"));
  locations.recoveryArchives = QDir(root).filePath(QStringLiteral("recovery-archives"));
  locations.organization = store.organizationName();
  locations.application = store.applicationName();
  locations.format = static_cast<int>(store.format());
  locations.scope = static_cast<int>(store.scope());
  locations.fileName = store.fileName();
  components.insert(QStringLiteral("source-locations.json"), sourceLocationsJson(locations));

  *outputPath = allocateUpdateSnapshot(root, appVersion(), components, text);
  if (outputPath->isEmpty()) return refuse(message, text);
  const bool valid = validateUpdateSnapshot(*outputPath, appVersion(), text);
  if (message) *message = text;
  return valid;
}

}  // namespace kolo::qtquick
