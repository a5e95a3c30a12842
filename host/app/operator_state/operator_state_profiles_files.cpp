// Profile files: export of a saved profile, the preflight row the profiles
// window shows, and the import that adds or replaces a profile and loads it.
#include "operator_state/operator_state.h"

#include "operator_state/profile_apply_normalizers.h"
#include "private_files/atomic_file.h"
#include "profiles/display_name.h"
#include "profiles/profile_file.h"
#include "profiles/profile_rows.h"
#include "profiles/projection_normalizers.h"
#include "profiles/venues.h"
#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QUuid>

namespace kolo::qtquick {
namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");

QString newUuidText() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString profileFileSizeRefusal() {
  return QStringLiteral("profile file would be larger than %1 MiB").arg(kProfileFileMaximumBytes / (1024 * 1024));
}

QVariantMap refusedPreflight(const QString& message) {
  return {{QStringLiteral("valid"), false}, {QStringLiteral("message"), message}};
}

QJsonObject defaultVenueOf(const QJsonObject& profile) {
  const QString id = profile.value(QStringLiteral("defaultVenueId")).toString();
  if (id.isEmpty()) return {};
  for (const QJsonValue& venue : profile.value(QStringLiteral("venues")).toArray())
    if (venue.toObject().value(kId).toString() == id) return venue.toObject();
  return {};
}

}  // namespace

void KoloQtQuickOperatorState::exportDJProfile(int index, const QString& path, const QString& password) {
  const std::optional<int> position = storedDJProfileIndex(index);
  if (!position) return;
  const QJsonObject entry = settings_.profiles.at(*position).toObject();
  // A protected profile leaves the machine only with its password, as it would be deleted.
  if (entry.value(kId).toString() != selectedDJProfileId() && refuseWrongProfilePassword(entry, password)) return;
  QString destination = profileFileLocalPath(path);
  if (QFileInfo(destination).suffix().isEmpty()) destination += QLatin1String(kProfileFileSuffix);
  const QString fileName = QFileInfo(destination).fileName();
  const QByteArray bytes = profileFileBytes(entry, settings_.profileSelection.sharedVenueRepositories);
  if (bytes.size() > kProfileFileMaximumBytes)
    return setStatusText(QStringLiteral("Could not finish profile export: %1").arg(profileFileSizeRefusal()));
  setStatusText(QStringLiteral("Exporting profile: %1").arg(fileName));
  runMediaCheck(
      [destination, bytes, fileName] {
        kolo::private_files::AtomicWriteFailure failure;
        if (kolo::private_files::writeFileAtomically(destination, bytes, failure))
          return QVariantMap{{QStringLiteral("ok"), true}, {QStringLiteral("fileName"), fileName}};
        return QVariantMap{{QStringLiteral("ok"), false}, {QStringLiteral("error"), failure.errorText}};
      },
      [this](const QVariantMap& result) { finishDJProfileExport(result); }, KoloMediaWorkQueue::GeneralLane);
}

void KoloQtQuickOperatorState::finishDJProfileExport(const QVariantMap& result) {
  if (result.value(QStringLiteral("ok")).toBool())
    return setStatusText(QStringLiteral("Profile exported: %1").arg(result.value(QStringLiteral("fileName")).toString()));
  setStatusText(
      QStringLiteral("Could not finish profile export: %1").arg(result.value(QStringLiteral("error")).toString()));
}

QString KoloQtQuickOperatorState::validateImportedDJProfileSettings(const QJsonObject& settings,
                                                                    const QString& label) const {
  QSet<QString> roles;
  const QVariantMap defaultSkin = resolveSkinColors(builtInThemePresets(), QStringLiteral("default"));
  for (auto it = defaultSkin.begin(); it != defaultSkin.end(); ++it) roles.insert(it.key());
  const ProfileProjectionNormalizers normalizers = profileProjectionNormalizers(
      profileApplyNormalizers(), roles,
      {themePresetIds(), builtInThemePresets().keys(), chromePresetIds(), chromeTrimIds(), chromeTextureIds()});
  return admitImportedSettings(settings, label, normalizers);
}

ProfileFileCheck KoloQtQuickOperatorState::validateImportedDJProfile(const QJsonObject& document,
                                                                     const QString& fallbackName, bool replace) const {
  ProfileFileCheck check = parseDJProfileFile(
      document, fallbackName, replace, selectedDJProfileId(), profileName(),
      [this](const QJsonObject& settings, const QString& label) {
        return validateImportedDJProfileSettings(settings, label);
      },
      newUuidText);
  if (!check.ok && check.error.isEmpty()) check.error = QLatin1String(kProfileFileInvalidText);
  return check;
}

QString KoloQtQuickOperatorState::importedProfileName(const QString& name) const {
  return uniqueImportedProfileName(name, settings_.profiles,
                                   QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")));
}

QString KoloQtQuickOperatorState::suggestedDJProfileImportName(const QString& importedName) const {
  return importedProfileName(importedName);
}

QVariantMap KoloQtQuickOperatorState::preflightDJProfileImport(const QString& path) {
  if (profiles_.profileSecurityLocked) return refusedPreflight(profileSecurityStatus());
  const bool canReplace = selectedDJProfileId() != QLatin1String(kDefaultProfileId);
  const bool canCreateNew = settings_.profiles.size() < maximumStoredProfiles;
  if (!canCreateNew && !canReplace) return refusedPreflight(QStringLiteral("Profile limit reached"));
  const ProfileFileRead read = readProfileFile(path);
  if (!read.error.isEmpty()) return refusedPreflight(read.error);
  const ProfileFileCheck check = validateImportedDJProfile(read.document, read.fallbackName, false);
  if (!check.ok) return refusedPreflight(check.error);
  int singers = 0;
  int history = 0;
  const QJsonArray venues = check.profile.value(QStringLiteral("venues")).toArray();
  for (const QJsonValue& venue : venues) {
    const QJsonObject repository = venue.toObject().value(QStringLiteral("repository")).toObject();
    singers += int(repository.value(QStringLiteral("singers")).toArray().size());
    history += int(repository.value(QStringLiteral("history")).toArray().size());
  }
  return {{QStringLiteral("valid"), true},
          {QStringLiteral("message"), QStringLiteral("Profile ready to import")},
          {QStringLiteral("path"), read.path},
          {QStringLiteral("fileName"), read.fileName},
          {QStringLiteral("name"), check.profile.value(kName).toString()},
          {QStringLiteral("sourceName"), check.profile.value(QStringLiteral("sourceName")).toString()},
          {QStringLiteral("protected"), false},
          {QStringLiteral("venueCount"), int(venues.size())},
          {QStringLiteral("singerCount"), singers},
          {QStringLiteral("historyCount"), history},
          {QStringLiteral("canReplace"), canReplace},
          {QStringLiteral("canCreateNew"), canCreateNew}};
}

bool KoloQtQuickOperatorState::importDJProfile(const QString& path, bool createNewProfile,
                                               const QString& newProfileName) {
  const auto refuse = [this](const QString& text) {
    setStatusText(text);
    return false;
  };
  if (profiles_.profileSecurityLocked) return refuse(profileSecurityStatus());
  std::optional<int> selectedPosition;
  for (int i = 0; i < settings_.profiles.size(); ++i)
    if (selectedDJProfileId() != QLatin1String(kDefaultProfileId) &&
        settings_.profiles.at(i).toObject().value(kId).toString() == selectedDJProfileId())
      selectedPosition = i;
  if (createNewProfile && settings_.profiles.size() >= maximumStoredProfiles)
    return refuse(QStringLiteral("Profile limit reached"));
  if (!createNewProfile && !selectedPosition)
    return refuse(QStringLiteral("Create or load your own profile before importing profile settings"));
  const ProfileFileRead read = readProfileFile(path);
  if (!read.error.isEmpty()) return refuse(read.error);
  const ProfileFileCheck check = validateImportedDJProfile(read.document, read.fallbackName, !createNewProfile);
  if (!check.ok) return refuse(check.error);

  QJsonObject profile = check.profile;
  const QJsonObject defaultVenue = defaultVenueOf(profile);
  const QJsonObject repository =
      resolveVenueRepository(defaultVenue, settings_.profileSelection.sharedVenueRepositories);
  // The show that is running is archived before the imported venue's event replaces it.
  if (!repository.isEmpty() && !preserveLiveEventForVenueLoad()) return false;

  const QString sourceName = profile.take(QStringLiteral("sourceName")).toString();
  if (createNewProfile) {
    profile.insert(kName, importedProfileName(
                              cleanDisplayName(newProfileName, cleanDisplayName(sourceName, read.fallbackName))));
    profile.insert(kId, newUuidText());
    settings_.profiles.append(profile);
  } else {
    const QJsonObject replaced = settings_.profiles.at(*selectedPosition).toObject();
    profile.insert(kId, replaced.value(kId));
    profile.insert(kName, cleanDisplayName(replaced.value(kName).toString(), profileName()));
    settings_.profiles.replace(*selectedPosition, profile);
  }
  rebuildDJProfileRows();

  applyProfileSettings(profile.value(QStringLiteral("settings")).toObject());
  ProfileSelectionSettings& selection = settings_.profileSelection;
  selection.selectedDJProfileId = profile.value(kId).toString();
  settings_.appearance.profileName = profile.value(kName).toString();
  selection.selectedDJVenueId.clear();
  selection.activeDJVenueName.clear();
  if (!defaultVenue.isEmpty()) {
    const QJsonObject venueSettings = defaultVenue.value(QStringLiteral("settings")).toObject();
    if (!venueSettings.isEmpty()) applyProfileSettings(venueSettingsFromProfileSettings(venueSettings));
    if (!repository.isEmpty()) applyVenueRepository(repository);
    selection.selectedDJVenueId = defaultVenue.value(kId).toString();
    selection.activeDJVenueName =
        cleanDisplayName(defaultVenue.value(kName).toString(), QStringLiteral("Venue"));
  }
  rebuildDJProfileRows();
  persistSettingsNow();
  const QString text = QStringLiteral("Profile imported: %1").arg(profile.value(kName).toString());
  status_.status = text;
  showToast(text);
  emit changed();
  return true;
}

}  // namespace kolo::qtquick
