// The profile security store as the operator state holds it: opened once at
// start-up, written back with settings saves, and locked for the rest of the
// run when it is missing or unreadable, so no saved profile opens without it.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

inline constexpr char kProfileSecurityMissingText[] =
    "Profile security store is missing. Kolo cannot load profiles until profile-security.kolo is restored.";
inline constexpr char kProfileSecurityNotCreatedText[] =
    "Profile security store could not be created. Kolo cannot load profiles.";
inline constexpr char kProfileSecurityUnreadableText[] =
    "Profile security store is unreadable. Kolo cannot load profiles until profile-security.kolo is restored.";

class ProfileSecurityStore {
 public:
  // Opens or creates the store at `path`; false leaves it locked with the
  // lock text set. `legacyRecords` maps profile ids to records from older
  // settings; ids the store already holds keep their record.
  bool loadProfileSecurityStore(const QString& path, const QJsonObject& legacyRecords, bool securityStoreInitialized,
                                bool savedProfilesExist);
  // Writes the store to the path of the load; false without writing while locked.
  bool saveProfileSecurityStore();

  bool locked() const { return locked_; }
  QString lockText() const { return lockText_; }
  QString path() const { return path_; }
  const QJsonObject& store() const { return store_; }
  // The compact text of what a save would seal, to tell whether one is due.
  QByteArray content() const;

  bool hasPassword(const QString& profileId) const;
  // A matching legacy record is replaced by a salted one and saved at once.
  bool checkProfilePassword(const QJsonObject& profile, const QString& password);
  // An empty record removes the profile's password.
  void setPasswordRecord(const QString& profileId, const QJsonObject& record);

 private:
  bool lock(const char* text);

  QString path_;
  QJsonObject store_;
  bool locked_ = false;
  QString lockText_;
};

}  // namespace kolo::qtquick
