#include "profile_security/profile_security_store.h"

#include "profile_security/profile_password.h"
#include "profile_security/profile_security_envelope.h"
#include "profile_security/profile_security_file.h"

#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

const QString kProfiles = QStringLiteral("profiles");

}  // namespace

bool ProfileSecurityStore::lock(const char* text) {
  locked_ = true;
  lockText_ = QString::fromLatin1(text);
  store_ = {};
  return false;
}

bool ProfileSecurityStore::loadProfileSecurityStore(const QString& path, const QJsonObject& legacyRecords,
                                                    bool securityStoreInitialized, bool savedProfilesExist) {
  path_ = path;
  const ProfileSecurityFileRead file = readProfileSecurityFile(path);
  if (file.state == ProfileSecurityFileRead::State::Missing) {
    if (securityStoreInitialized && savedProfilesExist) return lock(kProfileSecurityMissingText);
    const QJsonObject created{{QStringLiteral("schema"), QLatin1String(kProfileSecurityStoreSchema)},
                              {QStringLiteral("version"), 1},
                              {kProfiles, legacyRecords}};
    if (!writeProfileSecurityEnvelope(path, created)) return lock(kProfileSecurityNotCreatedText);
    store_ = created;
  } else {
    const QJsonDocument document = QJsonDocument::fromJson(file.content);
    bool opened = false;
    bool earlierIdentity = false;
    if (file.state == ProfileSecurityFileRead::State::Read && document.isObject()) {
      store_ = openProfileSecurityEnvelope(document.object(), opened, &earlierIdentity);
    }
    if (!opened) return lock(kProfileSecurityUnreadableText);
    QJsonObject profiles = store_.value(kProfiles).toObject();
    bool added = false;
    for (auto legacy = legacyRecords.begin(); legacy != legacyRecords.end(); ++legacy) {
      if (profiles.contains(legacy.key()) || !legacy->isObject()) continue;
      profiles.insert(legacy.key(), *legacy);
      added = true;
    }
    if (added || earlierIdentity) {
      store_.insert(kProfiles, profiles);
      // A failed rewrite leaves the old file, which still opens.
      writeProfileSecurityEnvelope(path, store_);
    }
  }
  locked_ = false;
  lockText_.clear();
  return true;
}

bool ProfileSecurityStore::saveProfileSecurityStore() {
  return !locked_ && writeProfileSecurityEnvelope(path_, store_);
}

QByteArray ProfileSecurityStore::content() const {
  return QJsonDocument(normalizedProfileSecurityStore(store_)).toJson(QJsonDocument::Compact);
}

bool ProfileSecurityStore::hasPassword(const QString& profileId) const { return profileHasPassword(store_, profileId); }

bool ProfileSecurityStore::checkProfilePassword(const QJsonObject& profile, const QString& password) {
  if (!verifyProfilePassword(store_, profile, password)) return false;
  const QString id = profile.value(QStringLiteral("id")).toString();
  if (isLegacyPasswordRecord(store_.value(kProfiles).toObject().value(id).toObject())) {
    setPasswordRecord(id, makeProfilePasswordHash(password));
    saveProfileSecurityStore();
  }
  return true;
}

void ProfileSecurityStore::setPasswordRecord(const QString& profileId, const QJsonObject& record) {
  QJsonObject profiles = store_.value(kProfiles).toObject();
  if (record.isEmpty()) {
    profiles.remove(profileId);
  } else {
    profiles.insert(profileId, record);
  }
  store_.insert(kProfiles, profiles);
}

}  // namespace kolo::qtquick
