// The playback and audio sections of the portable settings document.
#include "portable_settings/portable_playback.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

PlaybackSettings playbackFrom(const char* json, const PlaybackSettings& current = {}) {
  return readPortablePlaybackSettings(QJsonDocument::fromJson(json).object(), QJsonObject(), current);
}

TEST(PortablePlayback, ChoicesFallBackAsTheRulesSay) {
  PlaybackSettings confirming;
  confirming.startStopProtection = QStringLiteral("confirmation");
  struct Case {
    const char* json;
    const char* protection;
    bool safety;
  };
  const Case cases[] = {
      {R"({"startStopProtection":"DoubleClick","doubleClickRequiredForPlayStop":true})", "doubleClick", true},
      {R"({"startStopProtection":"DoubleClick"})", "confirmation", true},
      {R"({"doubleClickRequiredForPlayStop":false})", "none", true},
      {R"({"startStopProtection":"none"})", "none", true},
      {R"({"proMode":true})", "confirmation", false},
      {R"({"safetyMode":"off","proMode":true})", "confirmation", true},
      {R"({"safetyMode":false})", "confirmation", false},
  };
  for (const Case& c : cases) {
    const PlaybackSettings read = playbackFrom(c.json, confirming);
    EXPECT_EQ(read.startStopProtection, QLatin1String(c.protection)) << c.json;
    EXPECT_EQ(read.safetyMode, c.safety) << c.json;
  }
}

TEST(PortablePlayback, NumbersVolumesAndColours) {
  const PlaybackSettings read = playbackFrom(R"({"jogSeconds":0,"karaokeSkipSeconds":25,"musicVolume":"loud",
      "musicVolumePercent":40,"appVolume":1.7,"goColor":" #a1b2c3 ","noGoColor":"red","playbackKeySemitones":-9,
      "singerRotationInsertMode":" fair "})");
  EXPECT_EQ(read.jogSeconds, 1);
  EXPECT_EQ(read.karaokeSkipSeconds, 10);
  EXPECT_DOUBLE_EQ(read.musicVolume, 0.4);
  EXPECT_DOUBLE_EQ(read.appVolume, 1.0);
  EXPECT_EQ(read.playbackGoColor, QStringLiteral("#A1B2C3"));
  EXPECT_EQ(read.playbackNoGoColor, QStringLiteral("#D33F3F"));
  EXPECT_EQ(read.playbackKeySemitones, -6);
  EXPECT_EQ(read.singerRotationInsertMode, QStringLiteral("fair"));
  EXPECT_DOUBLE_EQ(read.masterVolumeAtStartup, PlaybackSettings{}.masterVolumeAtStartup);
}

TEST(PortablePlayback, WrittenSectionsReadBackUnchanged) {
  PlaybackSettings settings;
  settings.startStopProtection = QStringLiteral("none");
  settings.safetyMode = false;
  settings.appVolume = 0.33;
  settings.masterVolumeAtStartup = 0.5;
  settings.playbackHotColor = QStringLiteral("#123456");
  settings.titleCaseSingerNames = false;
  settings.outroFadeSeconds = 12;
  settings.audioOutputDeviceId = QStringLiteral("speakers");
  const QJsonObject playback = playbackSettingsToJson(settings);
  EXPECT_EQ(playback.value("appVolumePercent").toInt(), 33);
  EXPECT_FALSE(playback.value("doubleClickRequiredForPlayStop").toBool());
  const PlaybackSettings reread = readPortablePlaybackSettings(playback, audioSettingsToJson(settings), PlaybackSettings{});
  EXPECT_EQ(reread.startStopProtection, settings.startStopProtection);
  EXPECT_EQ(reread.safetyMode, settings.safetyMode);
  EXPECT_DOUBLE_EQ(reread.appVolume, settings.appVolume);
  EXPECT_DOUBLE_EQ(reread.masterVolumeAtStartup, settings.masterVolumeAtStartup);
  EXPECT_EQ(reread.playbackHotColor, settings.playbackHotColor);
  EXPECT_EQ(reread.titleCaseSingerNames, settings.titleCaseSingerNames);
  EXPECT_EQ(reread.outroFadeSeconds, settings.outroFadeSeconds);
  EXPECT_EQ(reread.audioOutputDeviceId, settings.audioOutputDeviceId);
}

}  // namespace
}  // namespace kolo::qtquick
