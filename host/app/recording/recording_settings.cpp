#include "recording/recording_settings.h"

#include <QDir>
#include <QStandardPaths>

#include "recording/recording_formats.h"
#include "settings/setting_if_changed.h"

namespace kolo::qtquick {
namespace {

const QString kDestinationKey = QStringLiteral("recording/destinationFolder");
const QString kFormatKey = QStringLiteral("recording/defaultFormat");

// The five switches in their stored order.
struct Switch {
  const char* name;
  bool RecordingSettings::*member;
};
constexpr Switch kSwitches[] = {
    {"splitTracks", &RecordingSettings::splitTracks},
    {"includeDeviceInputs", &RecordingSettings::includeDeviceInputs},
    {"includeAppSources", &RecordingSettings::includeAppSources},
    {"autoStartWithPerformance", &RecordingSettings::autoStartWithPerformance},
    {"openFolderAfterStop", &RecordingSettings::openFolderAfterStop},
};

}  // namespace

QString effectiveRecordingFolder(const QString& storedFolder) {
  if (!storedFolder.isEmpty()) return storedFolder;
  QString base = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(base).filePath(QStringLiteral("Kolo Recordings"));
}

QString normalizeRecordingFormat(const QString& text) {
  const QString id = text.trimmed();
  for (const RecordingFormat& format : recordingFormatTable())
    if (format.id == id) return id;
  return QStringLiteral("kolo-bundle");
}

QVariantList recordingFormatOptions() {
  QVariantList options;
  for (const RecordingFormat& format : recordingFormatTable()) {
    const bool active = isActiveRecorderFormat(format.id);
    options.append(QVariantMap{
        {QStringLiteral("id"), format.id},
        {QStringLiteral("label"), QStringLiteral("%1 (.%2)%3")
                                      .arg(format.container, format.extension,
                                           active ? QString() : QStringLiteral(" - future"))},
        {QStringLiteral("extension"), format.extension},
        {QStringLiteral("container"), format.container},
        {QStringLiteral("audioCodec"), format.audioCodec},
        {QStringLiteral("lossless"), format.lossless},
        {QStringLiteral("preferred"), format.preferred},
        {QStringLiteral("supported"), format.isSupported()},
        {QStringLiteral("activeRecorderFormat"), active}});
  }
  return options;
}

bool jsonBoolOr(const QJsonObject& object, const QString& key, bool fallback) {
  const QJsonValue value = object.value(key);
  return value.isBool() ? value.toBool() : fallback;
}

QString jsonStringOr(const QJsonObject& object, const QString& key, const QString& fallback) {
  const QJsonValue value = object.value(key);
  return value.isString() ? value.toString() : fallback;
}

void loadRecordingSettings(QSettings& store, RecordingSettings& settings) {
  const QString folder = store.value(kDestinationKey, settings.destinationFolder).toString().trimmed();
  settings.destinationFolder = folder.isEmpty() || QDir::isRelativePath(folder) ? QString() : QDir::cleanPath(folder);
  settings.defaultFormat = normalizeRecordingFormat(store.value(kFormatKey, settings.defaultFormat).toString());
  for (const Switch& item : kSwitches) {
    const QString key = QStringLiteral("recording/") + QLatin1String(item.name);
    settings.*item.member = store.value(key, settings.*item.member).toBool();
  }
}

void saveRecordingSettings(QSettings& store, const RecordingSettings& settings) {
  setSettingIfChanged(store, kDestinationKey, settings.destinationFolder);
  setSettingIfChanged(store, kFormatKey, settings.defaultFormat);
  for (const Switch& item : kSwitches)
    setSettingIfChanged(store, QStringLiteral("recording/") + QLatin1String(item.name), settings.*item.member);
}

QJsonObject recordingSettingsToJson(const RecordingSettings& settings, const QString& platformKey) {
  QJsonObject section{{QStringLiteral("destinationFolder"), settings.destinationFolder},
                      {QStringLiteral("destinationFoldersByPlatform"), QJsonObject{{platformKey, settings.destinationFolder}}},
                      {QStringLiteral("defaultFormat"), settings.defaultFormat}};
  for (const Switch& item : kSwitches) section.insert(QLatin1String(item.name), settings.*item.member);
  return section;
}

void recordingSettingsFromJson(RecordingSettings& settings, const QJsonObject& section, const QString& platformKey,
                               const std::function<bool(const QString&)>& folderTest) {
  const QJsonValue byPlatform = section.value(QStringLiteral("destinationFoldersByPlatform")).toObject().value(platformKey);
  const QString candidate =
      (byPlatform.isString() ? byPlatform.toString()
                             : jsonStringOr(section, QStringLiteral("destinationFolder"), settings.destinationFolder))
          .trimmed();
  if (candidate.isEmpty())
    settings.destinationFolder.clear();
  else if (folderTest(candidate))
    settings.destinationFolder = QDir::cleanPath(candidate);
  settings.defaultFormat =
      normalizeRecordingFormat(jsonStringOr(section, QStringLiteral("defaultFormat"), settings.defaultFormat));
  for (const Switch& item : kSwitches)
    settings.*item.member = jsonBoolOr(section, QLatin1String(item.name), settings.*item.member);
}

}  // namespace kolo::qtquick
