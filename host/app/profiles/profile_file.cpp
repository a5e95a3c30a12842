#include "profiles/profile_file.h"

#include "media/regular_file.h"
#include "profiles/display_name.h"
#include "profiles/profile_settings_snapshot.h"
#include "profiles/venues.h"
#include "records/cleaned_text.h"
#include "rejection/profile_recovery.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace kolo::qtquick {
namespace {

const QString kSettings = QStringLiteral("settings");
const QString kVenues = QStringLiteral("venues");
const QString kDefaultVenueId = QStringLiteral("defaultVenueId");

QString refusalOfKind(int32_t kind) {
  switch (kind) {
    case 1: return QStringLiteral("Profile file uses an unsupported format");
    case 2: return QStringLiteral("Create or load your own profile before importing profile settings");
    case 3: return QStringLiteral("Profile file is missing profile data");
    case 4: return QStringLiteral("Profile file is missing saved settings");
    default: return {};
  }
}

ProfileFileCheck refused(const QString& error) { return {false, {}, error}; }

}  // namespace

QString profileFileLocalPath(const QString& pathOrUrl) {
  const QUrl url(pathOrUrl);
  return url.isLocalFile() ? url.toLocalFile() : pathOrUrl;
}

ProfileFileRead readProfileFile(const QString& pathOrUrl) {
  ProfileFileRead read;
  read.path = profileFileLocalPath(pathOrUrl);
  const QFileInfo info(read.path);
  read.fileName = info.fileName();
  read.fallbackName = info.completeBaseName();

  errno = 0;
  const std::optional<kolo::core::RegularFile> file = kolo::core::RegularFile::open(QFile::encodeName(read.path).toStdString());
  if (!file) {
    const QString reason = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("Not a regular file");
    read.error = QStringLiteral("Could not open profile: %1").arg(reason);
    return read;
  }
  // One byte past the bound tells a file that is too long from one that fits.
  std::vector<uint8_t> bytes(size_t(std::min<uint64_t>(file->size(), kProfileFileMaximumBytes)) + 1);
  const std::optional<uint64_t> count = file->readHead(bytes);
  if (!count) {
    read.error = QStringLiteral("Could not open profile: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return read;
  }
  QJsonParseError parseError{};
  const QJsonDocument document =
      *count > uint64_t(kProfileFileMaximumBytes)
          ? QJsonDocument()
          : QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(*count)),
                                    &parseError);
  if (!document.isObject()) {
    read.error = QLatin1String(kProfileFileInvalidText);
    return read;
  }
  read.document = document.object();
  return read;
}

ProfileFileCheck parseDJProfileFile(const QJsonObject& document, const QString& fallbackName, bool replace,
                                    const QString& selectedProfileId, const QString& currentProfileName,
                                    const ProfileSettingsCheck& settingsCheck,
                                    const std::function<QString()>& newId) {
  const QJsonObject profile = document.value(QStringLiteral("profile")).toObject();
  const QJsonObject settings = removeMachineMediaKeys(profile.value(kSettings).toObject());
  const uint32_t flags = (document.value(QStringLiteral("schema")).toString() == QLatin1String(kProfileFileSchema) ? 1u : 0u) |
                         (replace ? 2u : 0u) |
                         (!selectedProfileId.isEmpty() && selectedProfileId != QLatin1String("default") ? 4u : 0u) |
                         (!profile.isEmpty() ? 8u : 0u) | (!settings.isEmpty() ? 16u : 0u);
  if (const QString kind = refusalOfKind(kolo::core::profileEntryKind(flags)); !kind.isEmpty()) return refused(kind);
  if (const QString error = settingsCheck(settings, QStringLiteral("settings")); !error.isEmpty()) return refused(error);

  const QJsonArray fileVenues = profile.value(kVenues).toArray();
  std::vector<uint8_t> venueFlags;
  venueFlags.reserve(size_t(fileVenues.size()));
  for (const QJsonValue& element : fileVenues) {
    const bool object = element.isObject();
    const bool hasSettings = object && !removeMachineMediaKeys(element.toObject().value(kSettings).toObject()).isEmpty();
    venueFlags.push_back(uint8_t((object ? 1 : 0) | (hasSettings ? 2 : 0)));
  }
  const QString fileDefaultVenueId = profile.value(kDefaultVenueId).toString();
  QString defaultVenueId;
  QJsonArray venues;
  int number = 0;
  for (const uint64_t position : kolo::core::profileObjectPositions(venueFlags)) {
    const QJsonObject source = fileVenues.at(qsizetype(position)).toObject();
    ++number;
    const QJsonObject venueSettings =
        venueSettingsFromProfileSettings(source.value(kSettings).toObject());
    if (const QString error = settingsCheck(venueSettings, QStringLiteral("venues.%1.settings").arg(number));
        !error.isEmpty())
      return refused(error);
    QJsonObject venue{
        {QStringLiteral("id"), newId()},
        {QStringLiteral("name"),
         cleanDisplayName(source.value(QStringLiteral("name")).toString(), QStringLiteral("Venue %1").arg(number))},
        {kSettings, venueSettings},
        {QStringLiteral("notes"),
         kolo::records::cutText(source.value(QStringLiteral("notes")).toString(), kVenueNotesMaximumLength)},
    };
    const QJsonObject repository = source.value(QStringLiteral("repository")).toObject();
    if (!repository.isEmpty()) venue.insert(QStringLiteral("repository"), repository);
    if (!fileDefaultVenueId.isEmpty() && fileDefaultVenueId == source.value(QStringLiteral("id")).toString())
      defaultVenueId = venue.value(QStringLiteral("id")).toString();
    venues.append(venue);
  }

  const QString sourceName = cleanDisplayName(profile.value(QStringLiteral("name")).toString(), fallbackName);
  const QString name = replace ? cleanDisplayName(currentProfileName, sourceName) : sourceName;
  QJsonObject imported{{QStringLiteral("id"), newId()},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("sourceName"), sourceName},
                       {kSettings, settings},
                       {kVenues, venues}};
  if (!defaultVenueId.isEmpty()) imported.insert(kDefaultVenueId, defaultVenueId);
  return {true, imported, {}};
}

QString uniqueImportedProfileName(const QString& name, const QJsonArray& profiles, const QString& timestamp) {
  const QString base = cleanDisplayName(name, QStringLiteral("Imported Profile"));
  QSet<QString> taken{QStringLiteral("default")};
  for (const QJsonValue& element : profiles)
    if (element.isObject())
      taken.insert(cleanDisplayName(element.toObject().value(QStringLiteral("name")).toString(), QStringLiteral("DJ Profile"))
                       .toCaseFolded());
  if (!taken.contains(base.toCaseFolded())) return base;
  for (int n = 2; n <= 999; ++n) {
    const QString suffix = QStringLiteral(" %1").arg(n);
    const int keep = std::max(int(kDisplayNameLength - suffix.size()), 1);
    const QString candidate =
        cleanDisplayName(kolo::records::cutText(base, keep) + suffix, QStringLiteral("Imported Profile %1").arg(n));
    if (!taken.contains(candidate.toCaseFolded())) return candidate;
  }
  return cleanDisplayName(QStringLiteral("Imported Profile %1").arg(timestamp), QStringLiteral("Imported Profile"));
}

QByteArray profileFileBytes(const QJsonObject& profile, const QJsonObject& sharedRepositories) {
  const QJsonObject document{{QStringLiteral("schema"), QLatin1String(kProfileFileSchema)},
                             {QStringLiteral("profile"), profileWithInlineRepositories(profile, sharedRepositories)}};
  return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString admitProfileSchemaProjection(const QJsonObject& settings, const QString& label,
                                     const ProfileSchemaLimits& limits, const ProfileProjectionNormalizers& normalizers) {
  ProfileSchemaProjection projection;
  projection.addValue(settings, {}, {}, 0, normalizers, 0);
  const std::optional<std::u16string> message =
      kolo::core::checkProfileImport(projection.entries(), limits, label.toStdU16String());
  if (!message) return QStringLiteral("Profile schema projection could not be admitted");
  return QString::fromStdU16String(*message);
}

QString admitImportedSettings(const QJsonObject& settings, const QString& label,
                              const ProfileProjectionNormalizers& normalizers) {
  const ProfileSchemaLimits limits{5, 512, 10000, 80, 20, 100, 50000, 12};
  return admitProfileSchemaProjection(settings, label, limits, normalizers);
}

}  // namespace kolo::qtquick
