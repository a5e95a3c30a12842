#include "settings/operator_settings_load.h"

#include <QFileInfo>

namespace kolo::qtquick {

LoadedOperatorSettings loadOperatorSettingsFromStore(QSettings& store, const OperatorSettingsRecords& current,
                                                     const OperatorSettingsLoadContext& context,
                                                     OperatorSettingsLoadHooks& hooks) {
  LoadedOperatorSettings loaded;
  OperatorSettingsRecords& records = loaded.records;
  records = current;

  hooks.loadAudienceSettings(store, context.screenCount);

  records.filler = readFillerSettings(store, current.filler);
  loaded.fillerDeckBIndex = nextAvailableFillerTrackIndex(
      records.filler.fillerTracks, records.filler.fillerDeckBConsumedTracks, records.filler.fillerDeckAIndex);

  records.playback = readPlaybackSettings(store, current.playback);
  hooks.loadRecordingSettings(store);
  hooks.setCoreMusicVolume(records.playback.musicVolume);

  records.interfaceSettings = readInterfaceSettings(store, current.interfaceSettings, context.screenCount);
  records.layout = readLayoutSettings(store, current.layout);
  records.appearance = readAppearanceSettings(store, current.appearance, context.appearanceChoices);

  const StoredProfileList stored = readStoredProfileList(store, current.profiles);
  const bool securityInitialized = readProfileSecurityInitialized(store);
  loaded.profileSecurityStoreUsable =
      hooks.loadProfileSecurityStore(stored.legacyPasswordHashes, securityInitialized, stored.storedProfilesAccepted);
  if (loaded.profileSecurityStoreUsable) {
    records.profiles = stored.profiles;
    if (!securityInitialized || !stored.legacyPasswordHashes.isEmpty()) writeProfileSecurityFlag(store);
    records.profileSelection = readProfileSelectionSettings(store, current.profileSelection);
  } else {
    // Without the security store no stored profile may be opened.
    records.profiles = QJsonArray();
    records.profileSelection.selectedDJProfileId = QStringLiteral("default");
    records.profileSelection.selectedDJVenueId.clear();
    records.profileSelection.activeDJVenueName.clear();
    records.appearance.profileName = QStringLiteral("Default");
    loaded.startupProfileSelectionRequired = true;
  }

  records.remoteQueue = readRemoteQueueSettings(store, current.remoteQueue);
  loaded.remoteQueueStatus = remoteQueueStatusText(records.remoteQueue);

  records.mediaFolders = readMediaFolderSettings(store, current.mediaFolders);
  records.singerStates = readEventSingerStates(store);
  records.hotkeys = readShortcutSettings(store, defaultHotkeyTable());
  records.actionKeyAliases = readActionKeyAliases(store);

  loaded.recoveryAvailable =
      QFileInfo::exists(context.recoveryFilePath) || QFileInfo::exists(context.recoveryBackupFilePath);
  loaded.recoveryStatus = loaded.recoveryAvailable ? QStringLiteral("Event recovery available")
                                                   : QStringLiteral("Event recovery not saved");
  return loaded;
}

}  // namespace kolo::qtquick
