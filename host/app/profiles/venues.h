// Venues of a saved profile and the repositories they share by name: a
// shared venue keeps only the key, and every save merges into the entry.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

namespace kolo::qtquick {

inline constexpr int kMaximumVenues = 100;
inline constexpr int kVenueNotesMaximumLength = 16000;

// A slug of the cleaned, lower-cased name: "venue" when nothing is left.
QString sharedRepositoryKey(const QString& name);

// Without the machine's media keys and the music track lists.
QJsonObject venueSettingsFromProfileSettings(QJsonObject settings);

// The shared entry when the venue is shared and the entry is not empty,
// else the venue's own repository (possibly empty).
QJsonObject resolveVenueRepository(const QJsonObject& venue, const QJsonObject& sharedRepositories);

struct VenueAndRepositories {
  QJsonObject venue;
  QJsonObject sharedRepositories;
};

// A private venue takes the repository; a shared one merges it into its entry.
VenueAndRepositories attachVenueRepository(QJsonObject venue, const QJsonObject& repository,
                                           QJsonObject sharedRepositories);
// On: merged into the entry of the name's key, the venue keeps only the key.
// Off: the venue gets the repository as its own; the entry stays for others.
VenueAndRepositories applyVenueSharing(QJsonObject venue, const QString& name, bool shared,
                                       const QJsonObject& repository, QJsonObject sharedRepositories);

struct StoredVenueRepository {
  QJsonArray profiles;
  QJsonObject sharedRepositories;
  bool found = false;
};

StoredVenueRepository storeVenueRepository(QJsonArray profiles, const QString& profileId, const QString& venueId,
                                           const QJsonObject& repository, const QJsonObject& sharedRepositories);

// One row per venue object with an id and a non-empty settings object.
QVariantList buildVenueRows(const QJsonObject& profile, const QJsonObject& sharedRepositories,
                            const QString& selectedVenueId);

// The settings of the profile and of each venue without the machine's media
// keys; other venue elements stay where they are.
QJsonObject removeProfileMachineMediaKeys(QJsonObject profile);

// The profile as a file carries it: no password, no media keys, every venue
// with its resolved repository inline and no shared key.
QJsonObject profileWithInlineRepositories(const QJsonObject& profile, const QJsonObject& sharedRepositories);

}  // namespace kolo::qtquick
