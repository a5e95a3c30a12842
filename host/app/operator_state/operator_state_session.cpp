// The event session's life: renaming it, starting a new empty event, and
// ending the show with an archive.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"
#include "recovery/recovery_archives.h"
#include "recovery/recovery_files.h"

namespace kolo::qtquick {
namespace {

constexpr double kDefaultFillerVolume = 0.45;

}  // namespace

bool KoloQtQuickOperatorState::renameSession(const QString& name) {
  if (!ensureEventEditable() || session_.recoveryProtected) return false;
  const QString cleaned = sanitizeSessionName(name);
  if (cleaned == recoverySave_.sessionCustomName) return true;
  recoverySave_.sessionCustomName = cleaned;
  emit sessionMetadataChanged();
  emit changed();
  saveEventRecovery();
  return refreshRecoveryWriterStatus(true);
}

void KoloQtQuickOperatorState::startNewEvent() {
  if (!ensureEventEditable() || !refreshRecoveryWriterStatus(false)) return;
  if (session_.recoveryProtected) {
    setRecoverySentence(QStringLiteral("Saved session is protected; restore, archive, or discard it first"));
    emit recoveryStateChanged();
    refreshPlaybackControls();
    return;
  }
  recoveryAutosaveTimer_->stop();
  kolo_core_reset_event(core_.get());
  resetOperatorHistory();
  settings_.singerStates.clear();
  edits_.singerAddedAtTimes.clear();
  edits_.queuedAtTimes.clear();
  playback_.positionMilliseconds = 0;
  // Background music goes back to the default playlist; the current one is kept under its name.
  FillerSettings& filler = settings_.filler;
  filler.fillerPlaylists.insert(filler.fillerPlaylistName, filler.fillerTracks);
  filler.fillerPlaylistName = QStringLiteral("Default");
  filler.fillerTracks = filler.fillerPlaylists.value(filler.fillerPlaylistName);
  filler.fillerDeckAIndex = -1;
  filler.fillerMode = QStringLiteral("manual");
  filler.fillerShuffle = false;
  filler.fillerVolume = kDefaultFillerVolume;
  recoverySave_.sessionCustomName.clear();
  recoverySave_.sessionStartedAt = QDateTime::currentDateTime();
  rows_.selectedSingerIndex = -1;
  status_.status = QStringLiteral("Started a new event");
  persistSettingsNow();
  refreshPublishedState();
  emit sessionMetadataChanged();
  const bool wasAutosaving = session_.autosaving;
  session_.autosaving = true;
  saveEventRecovery();
  session_.autosaving = wasAutosaving;
  refreshRecoveryWriterStatus(true);
}

void KoloQtQuickOperatorState::archiveCurrentSessionAndStartFresh() {
  if (!ensureEventEditable()) return;
  QString name;
  const bool archived = archiveCurrentEventRecovery(&name);
  const bool wasProtected = session_.recoveryProtected;
  if (!archived) {
    status_.status = QStringLiteral("Could not verify a recovery archive; the current session was kept");
    emit changed();
    return;
  }
  if (wasProtected && !removeRecoveryFiles(eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT")))) {
    status_.status = QStringLiteral("Session was archived, but its protected recovery files could not be cleared");
    emit changed();
    return;
  }
  session_.recoveryProtected = false;
  recoverySave_.savedShowSecured = true;
  startNewEvent();
  saveEventRecovery();
  if (!refreshRecoveryWriterStatus(true)) return;
  setRecoverySentence(QStringLiteral("Session archived as %1; started fresh").arg(name));
  refreshRecoveryArchives();
  emit changed();
}

namespace {

// Stores a session choice when it changes; true when it did.
bool changeChoice(bool& stored, bool value) {
  if (stored == value) return false;
  stored = value;
  return true;
}

}  // namespace

void KoloQtQuickOperatorState::setAutomaticallyLoadLastSession(bool enabled) {
  if (!changeChoice(settings_.layout.automaticallyLoadLastSession, enabled)) return;
  status_.status = enabled ? QStringLiteral("Last session will load automatically")
                           : QStringLiteral("Automatic session loading disabled");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setSaveSessionOnQuit(bool enabled) {
  if (!changeChoice(settings_.layout.saveSessionOnQuit, enabled)) return;
  status_.status = enabled ? QStringLiteral("Session will save when Kolo closes") : QStringLiteral("Save on quit disabled");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setQuitProtectionEnabled(bool enabled) {
  if (!changeChoice(settings_.playback.quitProtectionEnabled, enabled)) return;
  status_.status = enabled ? QStringLiteral("Quit protection enabled") : QStringLiteral("Quit protection disabled");
  persistSettingsNow();
  emit changed();
}

}  // namespace kolo::qtquick
