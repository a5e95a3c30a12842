// Loading the settings store into the operator state at start-up: every
// section reader in its fixed order, with the steps that belong to other
// owners (audience, recording, the core, the profile security store) called
// back at their place in that order.
#pragma once

#include "settings/operator_settings_records.h"

#include <QJsonObject>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

class OperatorSettingsLoadHooks {
 public:
  virtual ~OperatorSettingsLoadHooks() = default;
  // Reads the "audience/" keys and applies them.
  virtual void loadAudienceSettings(QSettings& store, int screenCount) = 0;
  // The recording controller reads its "recording/" keys.
  virtual void loadRecordingSettings(QSettings& store) = 0;
  // Called only when the operator state holds a core handle.
  virtual void setCoreMusicVolume(double volume) = 0;
  // Opens "profile-security.kolo"; false when it is unusable.
  virtual bool loadProfileSecurityStore(const QJsonObject& legacyPasswordHashes, bool securityStoreInitialized,
                                        bool storedProfilesAccepted) = 0;
};

struct OperatorSettingsLoadContext {
  int screenCount = 0;
  AppearanceChoices appearanceChoices;
  QString recoveryFilePath;
  QString recoveryBackupFilePath;
};

struct LoadedOperatorSettings {
  OperatorSettingsRecords records;
  // Deck B's cue; its position and duration start at 0.
  int fillerDeckBIndex = -1;
  bool profileSecurityStoreUsable = false;
  // True only when the security store is unusable; otherwise left as it was.
  bool startupProfileSelectionRequired = false;
  QString remoteQueueStatus;
  bool recoveryAvailable = false;
  QString recoveryStatus;
};

// The only key the load writes is "profiles/securityStoreInitialized".
LoadedOperatorSettings loadOperatorSettingsFromStore(QSettings& store, const OperatorSettingsRecords& current,
                                                     const OperatorSettingsLoadContext& context,
                                                     OperatorSettingsLoadHooks& hooks);

}  // namespace kolo::qtquick
