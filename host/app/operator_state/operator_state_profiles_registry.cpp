// The DJ profile registry: the stored profiles, the selected one, the rows
// the window lists, and create, save, rename, load and delete.
#include "operator_state/operator_state.h"

#include "profile_security/profile_password.h"
#include "profiles/display_name.h"
#include "profiles/profile_rows.h"
#include "profiles/venues.h"
#include "records/cleaned_text.h"
#include "theme/theme_catalogue.h"

#include <QJsonArray>
#include <QTimer>
#include <QUuid>

namespace kolo::qtquick {
namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kSettings = QStringLiteral("settings");

QString newProfileId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString storedNameOr(const QJsonObject& entry, const QString& fallback) {
  const QJsonValue name = entry.value(kName);
  return name.isString() ? name.toString() : fallback;
}

}  // namespace

QVariantList KoloQtQuickOperatorState::djProfileRows() const { return djProfileRows_; }

std::optional<int> KoloQtQuickOperatorState::storedDJProfileIndex(int rowIndex) const {
  const int position = rowIndex - 1;
  if (position < 0 || position >= settings_.profiles.size() || !settings_.profiles.at(position).isObject())
    return std::nullopt;
  return position;
}

void KoloQtQuickOperatorState::rebuildDJProfileRows() {
  const ProfileListRows built =
      profileListRows(settings_.profiles, defaultDJProfileSettings(), settings_.profileSelection.selectedDJProfileId,
                      builtInThemePresets(), themePresetIds(),
                      [this](const QString& id) { return profileSecurity_.hasPassword(id); });
  djProfileRows_ = built.rows;
  settings_.profileSelection.selectedDJProfileId = built.selectedId;
}

bool KoloQtQuickOperatorState::refuseWhileProfilesLocked() {
  if (!profiles_.profileSecurityLocked) return false;
  setStatusText(profileSecurityStatus());
  return true;
}

bool KoloQtQuickOperatorState::refuseWrongProfilePassword(const QJsonObject& entry, const QString& password) {
  if (profileSecurity_.checkProfilePassword(entry, password)) return false;
  setStatusText(QStringLiteral("Profile password is incorrect"));
  return true;
}

void KoloQtQuickOperatorState::selectDJProfileEntry(const QJsonObject& entry, const QString& name, const QString& text) {
  ProfileSelectionSettings& selection = settings_.profileSelection;
  selection.selectedDJProfileId = entry.value(kId).toString();
  selection.selectedDJVenueId.clear();
  selection.activeDJVenueName.clear();
  settings_.appearance.profileName = name;
  rebuildDJProfileRows();
  persistSettingsNow();
  setStatusText(text.arg(name));
}

void KoloQtQuickOperatorState::createDJProfile(const QString& name, const QString& password) {
  if (refuseWhileProfilesLocked()) return;
  if (settings_.profiles.size() >= maximumStoredProfiles) return setStatusText(QStringLiteral("Profile limit reached"));
  const QString cleaned =
      cleanDisplayName(name, QStringLiteral("DJ Profile %1").arg(settings_.profiles.size() + 1));
  const QJsonObject entry{{kId, newProfileId()},
                          {kName, cleaned},
                          {kSettings, currentProfileSettings()},
                          {QStringLiteral("venues"), QJsonArray()}};
  settings_.profiles.append(entry);
  profileSecurity_.setPasswordRecord(entry.value(kId).toString(), makeProfilePasswordHash(password));
  selectDJProfileEntry(entry, cleaned, QStringLiteral("Profile created: %1"));
}

void KoloQtQuickOperatorState::saveDJProfile(int index, const QString& name, const QString& password,
                                             const QString& currentPassword) {
  if (refuseWhileProfilesLocked()) return;
  if (index == 0) return createDJProfile(name, password);
  const std::optional<int> position = storedDJProfileIndex(index);
  if (!position) return;
  QJsonObject entry = settings_.profiles.at(*position).toObject();
  const QString id = entry.value(kId).toString();
  if (id != selectedDJProfileId() && refuseWrongProfilePassword(entry, currentPassword)) return;
  const QString cleaned = cleanDisplayName(name, storedNameOr(entry, QStringLiteral("DJ Profile")));
  entry.insert(kName, cleaned);
  entry.insert(kSettings, currentProfileSettings());
  profileSecurity_.setPasswordRecord(id, makeProfilePasswordHash(password));
  settings_.profiles.replace(*position, entry);
  selectDJProfileEntry(entry, cleaned, QStringLiteral("Profile saved: %1"));
}

void KoloQtQuickOperatorState::renameDJProfile(int index, const QString& name, const QString& currentPassword) {
  if (refuseWhileProfilesLocked()) return;
  const std::optional<int> position = storedDJProfileIndex(index);
  if (!position) return setStatusText(QStringLiteral("Default profile cannot be renamed"));
  QJsonObject entry = settings_.profiles.at(*position).toObject();
  if (entry.value(kId).toString() != selectedDJProfileId() && refuseWrongProfilePassword(entry, currentPassword))
    return;
  const QString cleaned = cleanDisplayName(name, storedNameOr(entry, QStringLiteral("DJ Profile")));
  entry.insert(kName, cleaned);
  settings_.profiles.replace(*position, entry);
  selectDJProfileEntry(entry, cleaned, QStringLiteral("Profile renamed: %1"));
}

bool KoloQtQuickOperatorState::loadDJProfile(int index, const QString& password) {
  if (refuseWhileProfilesLocked()) return false;
  // Whatever was pending reaches the disk before another profile's settings.
  flushControlSettings();
  QJsonObject settings;
  QJsonObject entry;
  QString id = QLatin1String(kDefaultProfileId);
  QString name = QStringLiteral("Default");
  if (index == 0) {
    settings = defaultDJProfileSettings();
  } else {
    const std::optional<int> position = storedDJProfileIndex(index);
    if (!position) return false;
    entry = settings_.profiles.at(*position).toObject();
    if (refuseWrongProfilePassword(entry, password)) return false;
    settings = entry.value(kSettings).toObject();
    id = entry.value(kId).toString();
    name = cleanDisplayName(entry.value(kName).toString(), QStringLiteral("DJ Profile"));
  }
  applyProfileSettings(settings);
  ProfileSelectionSettings& selection = settings_.profileSelection;
  selection.selectedDJProfileId = id;
  selection.selectedDJVenueId.clear();
  selection.activeDJVenueName.clear();
  session_.auditAdminUnlocked = false;
  settings_.appearance.profileName = name;
  rebuildDJProfileRows();

  const QString defaultVenueId = entry.value(QStringLiteral("defaultVenueId")).toString();
  if (!defaultVenueId.isEmpty()) {
    const QJsonArray venues = entry.value(QStringLiteral("venues")).toArray();
    for (int v = 0; v < venues.size(); ++v)
      if (venues.at(v).toObject().value(kId).toString() == defaultVenueId) return loadDJVenue(index, v, QString());
  }
  persistSettingsNow();
  setStatusText(QStringLiteral("Profile loaded: %1").arg(name));
  return true;
}

void KoloQtQuickOperatorState::deleteDJProfile(int index, const QString& password) {
  if (refuseWhileProfilesLocked()) return;
  const std::optional<int> position = storedDJProfileIndex(index);
  if (!position) return;
  const QJsonObject entry = settings_.profiles.at(*position).toObject();
  if (refuseWrongProfilePassword(entry, password)) return;
  const QString name = storedNameOr(entry, QStringLiteral("DJ Profile"));
  const QString id = entry.value(kId).toString();
  profileSecurity_.setPasswordRecord(id, {});
  settings_.profiles.removeAt(*position);
  ProfileSelectionSettings& selection = settings_.profileSelection;
  if (id == selection.selectedDJProfileId) {
    selection.selectedDJProfileId = QLatin1String(kDefaultProfileId);
    selection.selectedDJVenueId.clear();
    selection.activeDJVenueName.clear();
    settings_.appearance.profileName = QStringLiteral("Default");
  }
  rebuildDJProfileRows();
  persistSettingsNow();
  setStatusText(QStringLiteral("Profile deleted: %1").arg(name));
}

void KoloQtQuickOperatorState::completeStartupProfileSelection() {
  if (!profiles_.startupProfileSelectionRequired || profiles_.profileSecurityLocked) return;
  profiles_.startupProfileSelectionRequired = false;
  emit changed();
  QTimer::singleShot(0, this, [this] { openStartupWindows(); });
}

void KoloQtQuickOperatorState::setShowProfileChooserAtStartup(bool show) {
  if (show == settings_.playback.showProfileChooserAtStartup) return;
  settings_.playback.showProfileChooserAtStartup = show;
  if (!show && !profiles_.profileSecurityLocked) profiles_.startupProfileSelectionRequired = false;
  status_.status = show ? QStringLiteral("Profile chooser will show at startup")
                        : QStringLiteral("Profile chooser hidden at startup");
  persistSettingsNow();
  emit changed();
}

void KoloQtQuickOperatorState::setProfileName(const QString& text) {
  QString name = kolo::records::cutText(text.trimmed(), kDisplayNameLength);
  if (name.isEmpty()) name = QStringLiteral("Default");
  if (name == settings_.appearance.profileName) return;
  settings_.appearance.profileName = name;
  status_.status = QStringLiteral("Profile set to %1").arg(name);
  persistSettingsNow();
  emit changed();
}

// After a theme change the selected stored profile, and its active venue,
// keep the new settings; nothing is written or announced here.
void KoloQtQuickOperatorState::storeSettingsInActiveProfile() {
  const ProfileSelectionSettings& selection = settings_.profileSelection;
  const QString selected = selection.selectedDJProfileId;
  if (selected.isEmpty() || selected == QLatin1String(kDefaultProfileId)) return;
  for (qsizetype p = 0; p < settings_.profiles.size(); ++p) {
    QJsonObject profile = settings_.profiles.at(p).toObject();
    if (profile.value(kId).toString() != selected) continue;
    const QJsonObject settings = currentProfileSettings();
    profile.insert(kSettings, settings);
    QJsonArray venues = profile.value(QStringLiteral("venues")).toArray();
    for (qsizetype v = 0; !selection.selectedDJVenueId.isEmpty() && v < venues.size(); ++v) {
      QJsonObject venue = venues.at(v).toObject();
      if (venue.value(kId).toString() != selection.selectedDJVenueId) continue;
      venue.insert(kSettings, venueSettingsFromProfileSettings(settings));
      venues.replace(v, venue);
      profile.insert(QStringLiteral("venues"), venues);
      break;
    }
    settings_.profiles.replace(p, profile);
    rebuildDJProfileRows();
    return;
  }
}

}  // namespace kolo::qtquick
