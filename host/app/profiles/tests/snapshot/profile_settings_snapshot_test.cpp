#include "profiles/profile_settings_snapshot.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

const QStringList machineKeys = {"mediaFolder", "mediaFolders", "activeMediaFolders", "fullMediaRefreshAtStartup",
                                 "skipStartupMediaIndex"};

TEST(ProfileSettingsSnapshot, HoldsTheProfileKeysAndNoMachineOrDefaultOnlyKeys) {
  const QJsonObject snapshot = captureProfileSettings({});
  EXPECT_EQ(snapshot.size(), 113);
  for (const QString& key : machineKeys + QStringList{"appVolume", "fillerTrackBehavior", "proMode"})
    EXPECT_FALSE(snapshot.contains(key)) << key.toStdString();
}

TEST(ProfileSettingsSnapshot, CopiesValuesWithoutNormalising) {
  ProfileSettingsRecord r;
  r.accentColor = " #abcdef ";
  r.appearanceMode = "Dark";
  r.applicationFontSize = 300;
  r.hotkeys = {{"showQueueTab", ""}, {"unknownAction", "Ctrl+K"}};
  const QJsonObject o = captureProfileSettings(r);
  EXPECT_EQ(o["accentColor"].toString(), " #abcdef ");
  EXPECT_EQ(o["appearanceMode"].toString(), "Dark");
  EXPECT_EQ(o["applicationFontSize"].toInt(), 300);
  EXPECT_EQ(o["hotkeys"].toObject(), (QJsonObject{{"showQueueTab", ""}, {"unknownAction", "Ctrl+K"}}));
}

TEST(ProfileSettingsSnapshot, CurrentPlaylistCarriesTheLiveTracks) {
  struct Case {
    const char* name;
    FillerPlaylists stored;
    QString current;
    QJsonObject expected;
  };
  const QJsonArray live{"/m/live.mp3"};
  const QJsonArray kept{"/m/kept.mp3"};
  const Case cases[] = {
      {"no stored playlists", {}, "Default", {{"Default", live}}},
      {"stored under the current name", {{"Party", {"/m/kept.mp3"}}}, "Party", {{"Party", live}}},
      {"current name missing", {{"Party", {"/m/kept.mp3"}}}, "Late", {{"Party", kept}, {"Late", live}}},
      {"case differs", {{"party", {"/m/kept.mp3"}}}, "Party", {{"party", kept}, {"Party", live}}},
  };
  for (const Case& c : cases) {
    ProfileSettingsRecord r;
    r.fillerPlaylists = c.stored;
    r.fillerPlaylistName = c.current;
    r.fillerTracks = {"/m/live.mp3"};
    EXPECT_EQ(captureProfileSettings(r)["fillerPlaylists"].toObject(), c.expected) << c.name;
  }
}

TEST(ProfileSettingsSnapshot, DefaultObjectOverwritesAllButTheMusicLibrary) {
  ProfileSettingsRecord r;
  r.fillerPlaylistName = "Mine";
  r.fillerTracks = {"/m/a.mp3"};
  r.accentColor = "#123456";
  r.jogSeconds = 30;
  r.themeEffects = {{"glow", QVariantMap{{"size", 4}}}};
  const ProfileSettingsDefaults defaults = makeProfileSettingsDefaults({{"window", "#101010"}}, 0.33);
  const QJsonObject o = defaultProfileSettings(captureProfileSettings(r), defaults);

  EXPECT_EQ(o.size(), 115);
  EXPECT_EQ(o["appVolume"].toDouble(), 0.33);
  EXPECT_EQ(o["fillerTrackBehavior"].toString(), "retain");
  EXPECT_EQ(o["accentColor"].toString(), "#4F9BFF");
  EXPECT_EQ(o["jogSeconds"].toInt(), 5);
  EXPECT_EQ(o["applicationFontSize"].toInt(), 15);
  EXPECT_EQ(o["masterVolumeAtStartup"].toDouble(), 0.85);
  EXPECT_EQ(o["themeEffects"].toObject(), QJsonObject());
  EXPECT_EQ(o["customSkinColors"].toObject(), (QJsonObject{{"window", "#101010"}}));
  EXPECT_EQ(o["hotkeys"].toObject().size(), defaultHotkeyTable().size());
  EXPECT_EQ(o["fillerPlaylistName"].toString(), "Mine");
  EXPECT_EQ(o["fillerTracks"].toArray(), QJsonArray{"/m/a.mp3"});
  for (const char* key : {"equalizerGains", "fillerDeckAEqualizerGains", "fillerDeckBEqualizerGains"})
    EXPECT_EQ(o[key].toArray(), QJsonArray::fromVariantList(QVariantList(15, 0.0))) << key;
  EXPECT_EQ(o["audienceTextFields"].toArray(),
            (QJsonArray{"Welcome", "Karaoke Night", "Get ready for the next singer", "", ""}));
  EXPECT_EQ(o["audienceTextFieldFontSizes"].toArray(), (QJsonArray{58, 34, 34, 34, 34}));
  EXPECT_EQ(o["audienceTextFieldYPositions"].toArray(), (QJsonArray{120, 230, 300, 370, 440}));
  EXPECT_EQ(o["audienceTextBorderColors"].toArray().size(), 5);
}

TEST(ProfileSettingsSnapshot, RemovingMachineKeysKeepsEverythingElse) {
  const QJsonObject plain{{"accentColor", "#000000"}, {"fillerTracks", QJsonArray{"/a"}}};
  EXPECT_EQ(removeMachineMediaKeys(plain), plain);
  QJsonObject some = plain;
  some.insert("mediaFolder", "/srv/media");
  some.insert("skipStartupMediaIndex", true);
  EXPECT_EQ(removeMachineMediaKeys(some), plain);
  QJsonObject all = plain;
  for (const QString& key : machineKeys) all.insert(key, 1);
  EXPECT_EQ(removeMachineMediaKeys(all), plain);
}

}  // namespace
}  // namespace kolo::qtquick
