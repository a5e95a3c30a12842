// DJ profile keys of the settings store: the stored profile list with the
// move of old password hashes, the security store flag and the selection.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

inline constexpr int maximumStoredProfiles = 50;

struct StoredProfileList {
  QJsonArray profiles;
  // Profile id to {"algorithm": "legacy-sha256", "hash": 64 lower-case hex}.
  QJsonObject legacyPasswordHashes;
  bool storedProfilesAccepted = false;
};

// Fields are named after the operator state member each one backs.
struct ProfileSelectionSettings {
  QString selectedDJProfileId = QStringLiteral("default");
  QString selectedDJVenueId;
  QString activeDJVenueName;
  QJsonObject sharedVenueRepositories;
};

StoredProfileList readStoredProfileList(const QSettings& store, const QJsonArray& currentProfiles);
bool readProfileSecurityInitialized(const QSettings& store);
ProfileSelectionSettings readProfileSelectionSettings(const QSettings& store, const ProfileSelectionSettings& current);

// Objects only, each without "passwordHash", as compact JSON.
void writeProfileList(QSettings& store, const QJsonArray& profiles);
void writeProfileSecurityFlag(QSettings& store);
void writeProfileSelectionSettings(QSettings& store, const ProfileSelectionSettings& settings);

}  // namespace kolo::qtquick
