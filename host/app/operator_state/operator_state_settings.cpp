// The operator state's side of the settings store: the load at start-up, the
// section appliers, and the save source behind the one settings saver.
#include "operator_state/operator_state.h"

#include "portable_settings/portable_appearance.h"
#include "recovery/recovery_files.h"
#include "startup/settings_paths.h"

#include "api/kolo_core.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace kolo::qtquick {
void KoloQtQuickOperatorState::loadOperatorSettings() {
  QSettings store;
  const EventRecoveryFiles recovery = eventRecoveryFiles(qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT"));
  const OperatorSettingsLoadContext context{static_cast<int>(QGuiApplication::screens().size()),
                                            catalogueAppearanceChoices(), recovery.recoveryFile, recovery.backupFile};
  applyLoadedSettings(loadOperatorSettingsFromStore(store, currentOperatorSettings(), context, *this));
  // What the load found is what the store holds: the first save need not rewrite it.
  if (profileSecurityStoreUsable_) settingsSaver_.profileSecurityStoreWritten(profileSecurityStoreContent());
}

void KoloQtQuickOperatorState::applyLoadedSettings(const LoadedOperatorSettings& loaded) {
  const OperatorSettingsRecords& records = loaded.records;
  applyFillerSettings(records.filler);
  settings_.playback = records.playback;
  music_.fillerDeckBIndex = loaded.fillerDeckBIndex;
  settings_.interfaceSettings = records.interfaceSettings;
  settings_.layout = records.layout;
  functionKeyHotbarVisible_ = records.layout.functionKeyHotbarVisibleAtStartup;
  settings_.appearance = records.appearance;
  refreshEffectiveSkinColors();
  settings_.profiles = records.profiles;
  settings_.profileSelection = records.profileSelection;
  profileSecurityStoreUsable_ = loaded.profileSecurityStoreUsable;
  if (loaded.startupProfileSelectionRequired) profiles_.startupProfileSelectionRequired = true;
  applyRemoteSettings(records.remoteQueue);
  settings_.mediaFolders = records.mediaFolders;
  settings_.singerStates = records.singerStates;
  settings_.hotkeys = records.hotkeys;
  settings_.actionKeyAliases = records.actionKeyAliases;
  actionKeys_.setStoredAliases(records.actionKeyAliases);
  session_.recoveryAvailable = loaded.recoveryAvailable;
  session_.recoveryStatus = loaded.recoveryStatus;
}

// The filler snapshot's deck gains belong to the playback section.
void KoloQtQuickOperatorState::applyFillerSettings(const FillerSettings& record) { settings_.filler = record; }

// Never starts or stops the request server: start-up and the reload decide.
void KoloQtQuickOperatorState::applyRemoteSettings(const RemoteQueueSettings& record) {
  applyRemoteQueueSettings(record.remoteQueueEnabled, record.remoteQueuePort, record.remoteAccess);
}

void KoloQtQuickOperatorState::setCoreMusicVolume(double volume) {
  if (core_) kolo_core_set_music_volume(core_.get(), volume);
}

// A store that is missing or unreadable locks every saved profile for the run.
bool KoloQtQuickOperatorState::loadProfileSecurityStore(const QJsonObject& legacyPasswordHashes,
                                                        bool securityStoreInitialized, bool storedProfilesAccepted) {
  const bool opened = profileSecurity_.loadProfileSecurityStore(profileSecurityPath(), legacyPasswordHashes,
                                                                securityStoreInitialized, storedProfilesAccepted);
  profiles_.profileSecurityLocked = profileSecurity_.locked();
  if (!opened) status_.status = profileSecurity_.lockText();
  return opened;
}

bool KoloQtQuickOperatorState::profileSecurityStoreAvailable() const { return !profileSecurity_.locked(); }
QByteArray KoloQtQuickOperatorState::profileSecurityStoreContent() const { return profileSecurity_.content(); }
bool KoloQtQuickOperatorState::saveProfileSecurityStore() { return profileSecurity_.saveProfileSecurityStore(); }

OperatorSettingsRecords KoloQtQuickOperatorState::currentOperatorSettings() const {
  OperatorSettingsRecords records = settings_;
  records.actionKeyAliases = actionKeys_.storedAliases();
  return records;
}

LayoutSettings KoloQtQuickOperatorState::currentLayoutSettings() const { return settings_.layout; }

bool KoloQtQuickOperatorState::persistSettings(bool confirmed) { return settingsSaver_.persistSettings(confirmed); }

void KoloQtQuickOperatorState::persistSettingsNow() { settingsSaver_.persistSettingsNow(); }

void KoloQtQuickOperatorState::scheduleSettingsSave() { settingsSaver_.scheduleSettingsSave(); }

void KoloQtQuickOperatorState::flushControlSettings() {
  settingsSaver_.flushControlSettings();
  if (equalizerFileTimer_ && equalizerFileTimer_->isActive()) flushPendingEqualizerFileSave();
}

void KoloQtQuickOperatorState::persistShellLayout() { settingsSaver_.persistShellLayout(); }

}  // namespace kolo::qtquick
