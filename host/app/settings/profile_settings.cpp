#include "settings/profile_settings.h"

#include "settings/setting_if_changed.h"
#include "settings/store_value_rules.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace kolo::qtquick {
namespace {

const QString itemsKey = QStringLiteral("profiles/items");
const QString securityInitializedKey = QStringLiteral("profiles/securityStoreInitialized");
const QString selectedIdKey = QStringLiteral("profiles/selectedId");
const QString selectedVenueIdKey = QStringLiteral("profiles/selectedVenueId");
const QString activeVenueNameKey = QStringLiteral("profiles/activeVenueName");
const QString sharedVenuesKey = QStringLiteral("profiles/sharedVenueRepositories");
const QString passwordHashMember = QStringLiteral("passwordHash");

bool isLegacyDigest(const QString& lowerCased) {
  static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
  return digest.match(lowerCased).hasMatch();
}

QByteArray compactJson(const QJsonDocument& document) { return document.toJson(QJsonDocument::Compact); }

QJsonArray withoutPasswordHashes(const QJsonArray& profiles) {
  QJsonArray kept;
  for (const QJsonValue& element : profiles) {
    if (!element.isObject()) continue;
    QJsonObject profile = element.toObject();
    profile.remove(passwordHashMember);
    kept.append(profile);
  }
  return kept;
}

// Years of venue history make these values megabytes long; every settings
// save writes them, so their text is made again only when they changed (an
// unchanged copy shares its data and compares at once).
QByteArray cachedCompactJson(const QJsonObject& value) {
  static QJsonObject lastValue;
  static QByteArray lastText;
  if (lastText.isEmpty() || !(value == lastValue)) {
    lastText = compactJson(QJsonDocument(value));
    lastValue = value;
  }
  return lastText;
}

}  // namespace

StoredProfileList readStoredProfileList(const QSettings& store, const QJsonArray& currentProfiles) {
  StoredProfileList read{currentProfiles, {}, false};
  const QJsonDocument document = QJsonDocument::fromJson(store.value(itemsKey).toByteArray());
  if (!document.isArray()) return read;
  // Ids name password records: a second entry with a taken id would share,
  // and on deletion remove, the first one's password.
  QSet<QString> ids;
  for (const QJsonValue& element : document.array()) {
    if (read.profiles.size() >= maximumStoredProfiles || !element.isObject()) break;
    QJsonObject profile = element.toObject();
    const QString id = profile.value(QLatin1String("id")).toString();
    if (id.isEmpty() || id == QLatin1String("default") || !profile.value(QLatin1String("settings")).isObject() ||
        ids.contains(id))
      continue;
    ids.insert(id);
    read.storedProfilesAccepted = true;
    const QString hash = profile.value(passwordHashMember).toString().toLower();
    if (isLegacyDigest(hash)) {
      read.legacyPasswordHashes.insert(id, QJsonObject{{QStringLiteral("algorithm"), QStringLiteral("legacy-sha256")},
                                                       {QStringLiteral("hash"), hash}});
    }
    profile.remove(passwordHashMember);
    read.profiles.append(profile);
  }
  return read;
}

bool readProfileSecurityInitialized(const QSettings& store) {
  return store.value(securityInitializedKey, false).toBool();
}

ProfileSelectionSettings readProfileSelectionSettings(const QSettings& store, const ProfileSelectionSettings& current) {
  ProfileSelectionSettings read = current;
  read.selectedDJProfileId = store.value(selectedIdKey, current.selectedDJProfileId).toString();
  read.selectedDJVenueId = store.value(selectedVenueIdKey, current.selectedDJVenueId).toString();
  read.activeDJVenueName = cutToUnits(store.value(activeVenueNameKey, current.activeDJVenueName).toString().trimmed(), 80);
  const QJsonDocument venues = QJsonDocument::fromJson(store.value(sharedVenuesKey).toByteArray());
  if (venues.isObject()) read.sharedVenueRepositories = venues.object();
  return read;
}

void writeProfileList(QSettings& store, const QJsonArray& profiles) {
  static QJsonArray lastProfiles;
  static QByteArray lastText;
  if (lastText.isEmpty() || !(profiles == lastProfiles)) {
    lastText = compactJson(QJsonDocument(withoutPasswordHashes(profiles)));
    lastProfiles = profiles;
  }
  setSettingIfChanged(store, itemsKey, lastText);
}

void writeProfileSecurityFlag(QSettings& store) { setSettingIfChanged(store, securityInitializedKey, true); }

void writeProfileSelectionSettings(QSettings& store, const ProfileSelectionSettings& settings) {
  setSettingIfChanged(store, selectedIdKey, settings.selectedDJProfileId);
  setSettingIfChanged(store, selectedVenueIdKey, settings.selectedDJVenueId);
  setSettingIfChanged(store, activeVenueNameKey, settings.activeDJVenueName);
  setSettingIfChanged(store, sharedVenuesKey, cachedCompactJson(settings.sharedVenueRepositories));
}

}  // namespace kolo::qtquick
