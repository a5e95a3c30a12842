// The seven recording preferences, their defaults, and their two stored forms:
// the "recording/" keys of the settings store and the portable "recording"
// section.
#pragma once

#include <QJsonObject>
#include <QSettings>
#include <QString>
#include <QVariantList>

#include <functional>

namespace kolo::qtquick {

struct RecordingSettings {
  QString destinationFolder;  // empty: the default folder
  QString defaultFormat = QStringLiteral("kolo-bundle");
  bool splitTracks = true;
  bool includeDeviceInputs = true;
  bool includeAppSources = true;
  bool autoStartWithPerformance = false;
  bool openFolderAfterStop = true;
};

// The stored folder, or "Kolo Recordings" in the music (else app data) folder.
QString effectiveRecordingFolder(const QString& storedFolder);

QString normalizeRecordingFormat(const QString& text);
QVariantList recordingFormatOptions();

bool jsonBoolOr(const QJsonObject& object, const QString& key, bool fallback);
QString jsonStringOr(const QJsonObject& object, const QString& key, const QString& fallback);

void loadRecordingSettings(QSettings& store, RecordingSettings& settings);
void saveRecordingSettings(QSettings& store, const RecordingSettings& settings);
QJsonObject recordingSettingsToJson(const RecordingSettings& settings, const QString& platformKey);
void recordingSettingsFromJson(RecordingSettings& settings, const QJsonObject& section, const QString& platformKey,
                               const std::function<bool(const QString&)>& folderTest);

}  // namespace kolo::qtquick
