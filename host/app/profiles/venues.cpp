#include "profiles/venues.h"

#include "profiles/display_name.h"
#include "profiles/profile_settings_snapshot.h"
#include "profiles/venue_event_repository.h"
#include "records/cleaned_text.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace kolo::qtquick {
namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kSettings = QStringLiteral("settings");
const QString kVenues = QStringLiteral("venues");
const QString kRepository = QStringLiteral("repository");
const QString kSharedId = QStringLiteral("sharedRepositoryId");

QString sharedIdOf(const QJsonObject& venue) { return venue.value(kSharedId).toString(); }

}  // namespace

QString sharedRepositoryKey(const QString& name) {
  static const QRegularExpression others(QStringLiteral("[^a-z0-9._-]+"));
  static const QRegularExpression ends(QStringLiteral("^-|-$"));
  QString key = cleanDisplayName(name, QStringLiteral("Venue")).toLower();
  key.replace(others, QStringLiteral("-"));
  while (key.contains(QLatin1String("--"))) key.replace(QLatin1String("--"), QLatin1String("-"));
  key.remove(ends);
  return key.isEmpty() ? QStringLiteral("venue") : key.left(80);
}

QJsonObject venueSettingsFromProfileSettings(QJsonObject settings) {
  settings = removeMachineMediaKeys(std::move(settings));
  for (const char* key : {"fillerTracks", "fillerPlaylists", "fillerPlaylistName"}) settings.remove(QLatin1String(key));
  return settings;
}

QJsonObject resolveVenueRepository(const QJsonObject& venue, const QJsonObject& sharedRepositories) {
  const QString key = sharedIdOf(venue);
  if (!key.isEmpty()) {
    const QJsonObject shared = sharedRepositories.value(key).toObject();
    if (!shared.isEmpty()) return shared;
  }
  return venue.value(kRepository).toObject();
}

VenueAndRepositories attachVenueRepository(QJsonObject venue, const QJsonObject& repository,
                                           QJsonObject sharedRepositories) {
  const QString key = sharedIdOf(venue);
  if (key.isEmpty()) {
    venue.insert(kRepository, repository);
  } else {
    sharedRepositories.insert(key, mergeVenueRepositories(sharedRepositories.value(key).toObject(), repository));
    venue.remove(kRepository);
  }
  return {venue, sharedRepositories};
}

VenueAndRepositories applyVenueSharing(QJsonObject venue, const QString& name, bool shared,
                                       const QJsonObject& repository, QJsonObject sharedRepositories) {
  if (shared) {
    const QString key = sharedRepositoryKey(name);
    sharedRepositories.insert(key, mergeVenueRepositories(sharedRepositories.value(key).toObject(), repository));
    venue.insert(kSharedId, key);
    venue.remove(kRepository);
  } else {
    venue.remove(kSharedId);
    venue.insert(kRepository, repository);
  }
  return {venue, sharedRepositories};
}

StoredVenueRepository storeVenueRepository(QJsonArray profiles, const QString& profileId, const QString& venueId,
                                           const QJsonObject& repository, const QJsonObject& sharedRepositories) {
  if (profileId.isEmpty() || venueId.isEmpty()) return {profiles, sharedRepositories, false};
  for (qsizetype p = 0; p < profiles.size(); ++p) {
    QJsonObject profile = profiles.at(p).toObject();
    if (!profiles.at(p).isObject() || profile.value(kId).toString() != profileId) continue;
    QJsonArray venues = profile.value(kVenues).toArray();
    for (qsizetype v = 0; v < venues.size(); ++v) {
      if (!venues.at(v).isObject() || venues.at(v).toObject().value(kId).toString() != venueId) continue;
      VenueAndRepositories attached = attachVenueRepository(venues.at(v).toObject(), repository, sharedRepositories);
      venues.replace(v, attached.venue);
      profile.insert(kVenues, venues);
      profiles.replace(p, profile);
      return {profiles, attached.sharedRepositories, true};
    }
  }
  return {profiles, sharedRepositories, false};
}

QVariantList buildVenueRows(const QJsonObject& profile, const QJsonObject& sharedRepositories,
                            const QString& selectedVenueId) {
  const QString defaultVenueId = profile.value(QStringLiteral("defaultVenueId")).toString();
  QVariantList rows;
  for (const QJsonValue& element : profile.value(kVenues).toArray()) {
    const QJsonObject venue = element.toObject();
    const QString id = venue.value(kId).toString();
    if (id.isEmpty() || venue.value(kSettings).toObject().isEmpty()) continue;
    const QJsonObject repository = resolveVenueRepository(venue, sharedRepositories);
    rows.append(QVariantMap{
        {kId, id},
        {kName, cleanDisplayName(venue.value(kName).toString(), QStringLiteral("Venue"))},
        {QStringLiteral("notes"),
         kolo::records::cutText(venue.value(QStringLiteral("notes")).toString(), kVenueNotesMaximumLength)},
        {QStringLiteral("isSelected"), id == selectedVenueId},
        {QStringLiteral("isDefault"), id == defaultVenueId},
        {QStringLiteral("shared"), !sharedIdOf(venue).isEmpty()},
        {QStringLiteral("singerCount"), repository.value(QStringLiteral("singers")).toArray().size()},
        {QStringLiteral("historyCount"), repository.value(QStringLiteral("history")).toArray().size()},
    });
  }
  return rows;
}

QJsonObject removeProfileMachineMediaKeys(QJsonObject profile) {
  if (profile.value(kSettings).isObject())
    profile.insert(kSettings, removeMachineMediaKeys(profile.value(kSettings).toObject()));
  QJsonArray venues = profile.value(kVenues).toArray();
  for (qsizetype i = 0; i < venues.size(); ++i) {
    QJsonObject venue = venues.at(i).toObject();
    if (!venues.at(i).isObject() || !venue.value(kSettings).isObject()) continue;
    venue.insert(kSettings, removeMachineMediaKeys(venue.value(kSettings).toObject()));
    venues.replace(i, venue);
  }
  if (profile.contains(kVenues) || !venues.isEmpty()) profile.insert(kVenues, venues);
  return profile;
}

QJsonObject profileWithInlineRepositories(const QJsonObject& profile, const QJsonObject& sharedRepositories) {
  QJsonObject exported = removeProfileMachineMediaKeys(profile);
  exported.remove(QStringLiteral("passwordHash"));
  QJsonArray venues;
  for (const QJsonValue& element : exported.value(kVenues).toArray()) {
    if (!element.isObject()) continue;
    QJsonObject venue = element.toObject();
    const QJsonObject repository = resolveVenueRepository(venue, sharedRepositories);
    venue.remove(kSharedId);
    if (!repository.isEmpty()) venue.insert(kRepository, repository);
    venues.append(venue);
  }
  exported.insert(kVenues, venues);
  return exported;
}

}  // namespace kolo::qtquick
