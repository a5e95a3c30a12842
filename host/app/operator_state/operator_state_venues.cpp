// Venues of the saved profiles: create, save, load, delete, share, the
// default venue and notes; each save keeps the running event in the venue.
#include "operator_state/operator_state.h"

#include "profiles/display_name.h"
#include "profiles/profile_rows.h"
#include "profiles/venue_event_repository.h"
#include "profiles/venues.h"

#include <QJsonArray>
#include <QUuid>

namespace kolo::qtquick {
namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kSettings = QStringLiteral("settings");
const QString kVenues = QStringLiteral("venues");
const QString kDefaultVenueId = QStringLiteral("defaultVenueId");

QString venueNameOf(const QJsonObject& venue) {
  return cleanDisplayName(venue.value(kName).toString(), QStringLiteral("Venue"));
}

}  // namespace

std::optional<KoloQtQuickOperatorState::VenueTarget> KoloQtQuickOperatorState::venueTarget(
    int profileIndex, int venueIndex, const QString& currentPassword, bool needsVenue) {
  const std::optional<int> position = storedDJProfileIndex(profileIndex);
  if (!position) return std::nullopt;
  VenueTarget target;
  target.profilePosition = *position;
  target.profile = settings_.profiles.at(*position).toObject();
  if (target.profile.value(kId).toString() != selectedDJProfileId() &&
      refuseWrongProfilePassword(target.profile, currentPassword))
    return std::nullopt;
  target.venues = target.profile.value(kVenues).toArray();
  if (!needsVenue) return target;
  if (venueIndex < 0 || venueIndex >= target.venues.size() || !target.venues.at(venueIndex).isObject())
    return std::nullopt;
  target.venueIndex = venueIndex;
  target.venue = target.venues.at(venueIndex).toObject();
  return target;
}

void KoloQtQuickOperatorState::finishVenueChange(VenueTarget& target, const QString& text) {
  if (target.venueIndex >= 0) target.venues.replace(target.venueIndex, target.venue);
  target.profile.insert(kVenues, target.venues);
  settings_.profiles.replace(target.profilePosition, target.profile);
  rebuildDJProfileRows();
  persistSettingsNow();
  setStatusText(text);
}

void KoloQtQuickOperatorState::activateVenue(const VenueTarget& target, const QString& venueName) {
  ProfileSelectionSettings& selection = settings_.profileSelection;
  selection.selectedDJProfileId = target.profile.value(kId).toString();
  selection.selectedDJVenueId = target.venue.value(kId).toString();
  selection.activeDJVenueName = venueName;
}

QVariantList KoloQtQuickOperatorState::djVenueRows(int profileIndex) const {
  const std::optional<int> position = storedDJProfileIndex(profileIndex);
  if (!position) return {};
  return buildVenueRows(settings_.profiles.at(*position).toObject(), settings_.profileSelection.sharedVenueRepositories,
                        settings_.profileSelection.selectedDJVenueId);
}

QVariantList KoloQtQuickOperatorState::activeDJVenueRows() const {
  const ProfileSelectionSettings& selection = settings_.profileSelection;
  for (const QJsonValue& element : settings_.profiles)
    if (element.isObject() && element.toObject().value(kId).toString() == selection.selectedDJProfileId)
      return buildVenueRows(element.toObject(), selection.sharedVenueRepositories, selection.selectedDJVenueId);
  return {};
}

QString KoloQtQuickOperatorState::activeDJVenueName() const { return settings_.profileSelection.activeDJVenueName; }

void KoloQtQuickOperatorState::createDJVenue(int profileIndex, const QString& name, const QString& currentPassword) {
  if (!storedDJProfileIndex(profileIndex))
    return setStatusText(QStringLiteral("Select a saved DJ profile before creating venues"));
  std::optional<VenueTarget> target = venueTarget(profileIndex, -1, currentPassword, false);
  if (!target) return;
  if (target->venues.size() >= kMaximumVenues) return setStatusText(QStringLiteral("Venue limit reached"));
  const QString cleaned = cleanDisplayName(name, QStringLiteral("Venue %1").arg(target->venues.size() + 1));
  const QJsonObject venue{{kId, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                          {kName, cleaned},
                          {kSettings, venueSettingsFromProfileSettings(currentProfileSettings())}};
  VenueAndRepositories attached =
      attachVenueRepository(venue, captureVenueSnapshot(), settings_.profileSelection.sharedVenueRepositories);
  target->venue = attached.venue;
  target->venues.append(attached.venue);
  settings_.profileSelection.sharedVenueRepositories = attached.sharedRepositories;
  activateVenue(*target, cleaned);
  finishVenueChange(*target, QStringLiteral("Venue created: %1").arg(cleaned));
}

void KoloQtQuickOperatorState::saveDJVenue(int profileIndex, int venueIndex, const QString& name,
                                           const QString& currentPassword) {
  std::optional<VenueTarget> target = venueTarget(profileIndex, venueIndex, currentPassword, true);
  if (!target) return;
  const QJsonValue old = target->venue.value(kName);
  const QString cleaned = cleanDisplayName(name, old.isString() ? old.toString() : QStringLiteral("Venue"));
  target->venue.insert(kName, cleaned);
  target->venue.insert(kSettings, venueSettingsFromProfileSettings(currentProfileSettings()));
  VenueAndRepositories attached = attachVenueRepository(target->venue, captureVenueSnapshot(),
                                                        settings_.profileSelection.sharedVenueRepositories);
  target->venue = attached.venue;
  settings_.profileSelection.sharedVenueRepositories = attached.sharedRepositories;
  activateVenue(*target, cleaned);
  finishVenueChange(*target, QStringLiteral("Venue saved: %1").arg(cleaned));
}

bool KoloQtQuickOperatorState::loadDJVenue(int profileIndex, int venueIndex, const QString& currentPassword) {
  std::optional<VenueTarget> target = venueTarget(profileIndex, venueIndex, currentPassword, true);
  if (!target) return false;
  const QJsonObject settings = target->venue.value(kSettings).toObject();
  if (settings.isEmpty()) return false;
  const QJsonObject repository =
      resolveVenueRepository(target->venue, settings_.profileSelection.sharedVenueRepositories);
  // The show that is running is archived before a venue's event replaces it.
  if (!repository.isEmpty() && !preserveLiveEventForVenueLoad()) return false;
  applyProfileSettings(venueSettingsFromProfileSettings(settings));
  if (!repository.isEmpty()) applyVenueRepository(repository);
  const QString venueName = venueNameOf(target->venue);
  activateVenue(*target, venueName);
  settings_.appearance.profileName =
      cleanDisplayName(target->profile.value(kName).toString(), QStringLiteral("DJ Profile"));
  rebuildDJProfileRows();
  persistSettingsNow();
  setStatusText(QStringLiteral("Venue loaded: %1").arg(venueName));
  return true;
}

bool KoloQtQuickOperatorState::loadActiveDJVenue(int venueIndex) {
  for (int i = 0; i < settings_.profiles.size(); ++i)
    if (settings_.profiles.at(i).isObject() &&
        settings_.profiles.at(i).toObject().value(kId).toString() == selectedDJProfileId())
      return loadDJVenue(i + 1, venueIndex, QString());
  setStatusText(QStringLiteral("Default profile has no saved venues"));
  return false;
}

void KoloQtQuickOperatorState::deleteDJVenue(int profileIndex, int venueIndex, const QString& currentPassword) {
  std::optional<VenueTarget> target = venueTarget(profileIndex, venueIndex, currentPassword, true);
  if (!target) return;
  const QString venueName = venueNameOf(target->venue);
  const QString id = target->venue.value(kId).toString();
  target->venues.removeAt(venueIndex);
  target->venueIndex = -1;
  if (target->profile.value(kDefaultVenueId).toString() == id) target->profile.remove(kDefaultVenueId);
  ProfileSelectionSettings& selection = settings_.profileSelection;
  if (selection.selectedDJVenueId == id) {
    selection.selectedDJVenueId.clear();
    selection.activeDJVenueName.clear();
  }
  finishVenueChange(*target, QStringLiteral("Venue deleted: %1").arg(venueName));
}

void KoloQtQuickOperatorState::setDJVenueShared(int profileIndex, int venueIndex, bool shared,
                                                const QString& currentPassword) {
  std::optional<VenueTarget> target = venueTarget(profileIndex, venueIndex, currentPassword, true);
  if (!target) return;
  const QString venueName = venueNameOf(target->venue);
  ProfileSelectionSettings& selection = settings_.profileSelection;
  QJsonObject repository = resolveVenueRepository(target->venue, selection.sharedVenueRepositories);
  // Only the venue whose show is running takes the running event.
  const bool active = target->profile.value(kId).toString() == selection.selectedDJProfileId &&
                      target->venue.value(kId).toString() == selection.selectedDJVenueId;
  if (active) repository = mergeVenueRepositories(repository, captureVenueSnapshot());
  VenueAndRepositories applied =
      applyVenueSharing(target->venue, venueName, shared, repository, selection.sharedVenueRepositories);
  target->venue = applied.venue;
  selection.sharedVenueRepositories = applied.sharedRepositories;
  finishVenueChange(*target, (shared ? QStringLiteral("Venue sharing enabled: %1")
                                     : QStringLiteral("Venue sharing disabled: %1"))
                                 .arg(venueName));
}

void KoloQtQuickOperatorState::setDefaultDJVenue(int profileIndex, int venueIndex, const QString& currentPassword) {
  std::optional<VenueTarget> target = venueTarget(profileIndex, venueIndex, currentPassword, true);
  if (!target) return;
  const QString id = target->venue.value(kId).toString();
  if (id.isEmpty()) return;
  target->profile.insert(kDefaultVenueId, id);
  finishVenueChange(*target, QStringLiteral("Default venue set: %1").arg(venueNameOf(target->venue)));
}

bool KoloQtQuickOperatorState::saveDJVenueNotes(int profileIndex, const QString& venueId, const QString& notes) {
  if (profiles_.profileSecurityLocked) return false;
  const std::optional<int> position = storedDJProfileIndex(profileIndex);
  if (!position) return false;
  QJsonObject profile = settings_.profiles.at(*position).toObject();
  if (profile.value(kId).toString() != selectedDJProfileId()) return false;
  if (notes.size() > kVenueNotesMaximumLength || notes.contains(QChar(0))) {
    setStatusText(QStringLiteral("Venue notes must be at most %1 characters and contain no null characters")
                      .arg(kVenueNotesMaximumLength));
    return false;
  }
  QJsonArray venues = profile.value(kVenues).toArray();
  for (int v = 0; v < venues.size(); ++v) {
    QJsonObject venue = venues.at(v).toObject();
    if (!venues.at(v).isObject() || venue.value(kId).toString() != venueId) continue;
    venue.insert(QStringLiteral("notes"), notes);
    venues.replace(v, venue);
    profile.insert(kVenues, venues);
    settings_.profiles.replace(*position, profile);
    const bool confirmed = persistSettings(true);
    setStatusText(confirmed ? QStringLiteral("Venue notes saved")
                            : QStringLiteral("Could not confirm venue notes were saved; please retry"));
    return confirmed;
  }
  return false;
}

}  // namespace kolo::qtquick
