#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSettings>
#include <QTemporaryDir>

#include "recording/recording_capabilities.h"
#include "recording/recording_formats.h"
#include "recording/recording_settings.h"

namespace kolo::qtquick {
namespace {

TEST(RecordingSettings, FormatIdsAreExactAndTheTableOffersFutureFormats) {
  struct Case {
    const char* text;
    const char* id;
  };
  for (const Case& c : {Case{"FLAC", "kolo-bundle"}, Case{" flac ", "flac"}, Case{"m4a-aac", "m4a-aac"}, Case{"", "kolo-bundle"},
                        Case{"wav-pcm", "kolo-bundle"}})
    EXPECT_EQ(normalizeRecordingFormat(c.text), c.id) << c.text;
  const QVariantList options = recordingFormatOptions();
  ASSERT_EQ(options.size(), 9);
  EXPECT_EQ(options[0].toMap()["label"].toString(), "Kolo Recording Bundle (.kolo)");
  EXPECT_EQ(options[1].toMap()["label"].toString(), "FLAC (.flac)");
  EXPECT_EQ(options[4].toMap()["label"].toString(), "Ogg (.ogg) - future");
  EXPECT_FALSE(options[4].toMap()["activeRecorderFormat"].toBool());
}

TEST(RecordingSettings, SettingsStoreRoundTripAndRelativeFolderFallsBack) {
  QTemporaryDir dir;
  QSettings store(dir.filePath("s.ini"), QSettings::IniFormat);
  RecordingSettings settings;
  settings.destinationFolder = "/srv/takes";
  settings.defaultFormat = "flac";
  settings.openFolderAfterStop = false;
  saveRecordingSettings(store, settings);
  RecordingSettings loaded;
  loadRecordingSettings(store, loaded);
  EXPECT_EQ(loaded.destinationFolder, "/srv/takes");
  EXPECT_EQ(loaded.defaultFormat, "flac");
  EXPECT_FALSE(loaded.openFolderAfterStop);
  store.setValue("recording/destinationFolder", "recordings");
  store.setValue("recording/defaultFormat", "Mp3");
  loadRecordingSettings(store, loaded);
  EXPECT_TRUE(loaded.destinationFolder.isEmpty());
  EXPECT_TRUE(effectiveRecordingFolder(loaded.destinationFolder).endsWith("/Kolo Recordings"));
  EXPECT_EQ(loaded.defaultFormat, "kolo-bundle");
}

TEST(RecordingSettings, PortableSectionPrefersThePlatformFolderAndOnlyRealBooleans) {
  const auto anyAbsolute = [](const QString& path) { return path.startsWith('/'); };
  RecordingSettings settings;
  recordingSettingsFromJson(settings,
                            QJsonObject{{"destinationFoldersByPlatform", QJsonObject{{"linux", "/a/b/"}}},
                                        {"destinationFolder", "/other"},
                                        {"splitTracks", "false"},
                                        {"includeAppSources", false},
                                        {"defaultFormat", 3}},
                            "linux", anyAbsolute);
  EXPECT_EQ(settings.destinationFolder, "/a/b");
  EXPECT_TRUE(settings.splitTracks);
  EXPECT_FALSE(settings.includeAppSources);
  EXPECT_EQ(settings.defaultFormat, "kolo-bundle");
  recordingSettingsFromJson(settings, QJsonObject{{"destinationFolder", "/other"}}, "linux", anyAbsolute);
  EXPECT_EQ(settings.destinationFolder, "/other");
  recordingSettingsFromJson(settings, QJsonObject{{"destinationFolder", "relative"}}, "linux", anyAbsolute);
  EXPECT_EQ(settings.destinationFolder, "/other");
  RecordingSettings fresh;
  const QJsonObject section = recordingSettingsToJson(fresh, "linux");
  EXPECT_EQ(section["destinationFolder"].toString(), "");
  EXPECT_EQ(section["destinationFoldersByPlatform"].toObject(), (QJsonObject{{"linux", ""}}));
  EXPECT_EQ(section.size(), 8);
}

TEST(RecordingCapabilities, ReportFollowsTheInputList) {
  const QJsonObject none = recordingCapabilitiesFor({}, QAudioDevice());
  EXPECT_FALSE(none["deviceInputAvailable"].toBool());
  EXPECT_EQ(none["multiTrack"]["maximumPlannedTracks"].toInt(), 5);
  EXPECT_EQ(none["sourceTracks"][0]["trackOrdinal"].toInt(), 0);
  EXPECT_EQ(none["sourceTracks"][4]["id"].toString(), "program-mix");
  EXPECT_EQ(none["backend"].toString(), "PulseAudio/FFmpeg");
  EXPECT_EQ(none["preferredSupportedFormatId"].toString(), "kolo-bundle");
  EXPECT_GE(none["supportedFormatCount"].toInt(), 1);
  const QJsonObject two = recordingCapabilitiesFor({QAudioDevice(), QAudioDevice()}, QAudioDevice());
  EXPECT_EQ(two["sourceTracks"][0]["trackOrdinal"].toInt(), 2);
  EXPECT_EQ(two["multiTrack"]["maximumPlannedTracks"].toInt(), 7);
  EXPECT_EQ(two["deviceTracks"][0]["id"].toString(), "");
  EXPECT_FALSE(two["deviceTracks"][0]["recordable"].toBool());
  const QJsonArray targets = none["formatTargets"].toArray();
  EXPECT_FALSE(targets[0].toObject().contains("qtFileFormat"));
  for (int i = 1; i < targets.size(); ++i) {
    EXPECT_TRUE(targets[i].toObject().contains("qtFileFormat")) << i;
    EXPECT_TRUE(targets[i].toObject().contains("qtAudioCodec")) << i;
  }
}

}  // namespace
}  // namespace kolo::qtquick
