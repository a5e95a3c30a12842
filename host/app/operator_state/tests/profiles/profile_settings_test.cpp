// The profile settings object taken from the live operator state.
#include "operator_state/operator_state.h"
#include "profiles_test_access.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(OperatorStateProfileSettings, SnapshotReadsTheLiveValuesUnchanged) {
  KoloQtQuickOperatorState state;
  OperatorSettingsRecords& s = OperatorStateTestAccess(state).settings();
  s.appearance.accentColor = "#abcdef";
  s.filler.fillerPlaylistName = "Late";
  s.filler.fillerTracks = {"/m/live.mp3"};
  s.filler.fillerPlaylists = {{"Late", {"/m/old.mp3"}}, {"Early", {"/m/early.mp3"}}};
  s.hotkeys.insert("showQueueTab", "");
  s.remoteQueue.remoteQueuePort = 8123;
  s.layout.debuggingMode = true;

  const QJsonObject snapshot = state.currentProfileSettings();
  EXPECT_EQ(snapshot.size(), 113);
  EXPECT_EQ(snapshot["accentColor"].toString(), "#abcdef");
  EXPECT_EQ(snapshot["remoteQueueServerPort"].toInt(), 8123);
  EXPECT_TRUE(snapshot["debuggingMode"].toBool());
  EXPECT_EQ(snapshot["masterVolumeAtStartup"].toDouble(), state.masterVolumeAtStartup());
  EXPECT_EQ(snapshot["hotkeys"].toObject()["showQueueTab"].toString(), "");
  EXPECT_EQ(snapshot["fillerPlaylists"].toObject(),
            (QJsonObject{{"Late", QJsonArray{"/m/live.mp3"}}, {"Early", QJsonArray{"/m/early.mp3"}}}));
}

TEST(OperatorStateProfileSettings, DefaultObjectCarriesTheVolumeOfTheMoment) {
  KoloQtQuickOperatorState state;
  OperatorSettingsRecords& s = OperatorStateTestAccess(state).settings();
  s.playback.appVolume = 0.3;
  s.appearance.accentColor = "#abcdef";
  const QJsonObject first = state.defaultDJProfileSettings();
  EXPECT_EQ(first.size(), 115);
  EXPECT_EQ(first["appVolume"].toDouble(), 0.3);
  EXPECT_EQ(first["accentColor"].toString(), "#4F9BFF");
  EXPECT_FALSE(first["customSkinColors"].toObject().isEmpty());

  s.playback.appVolume = 0.6;
  QJsonObject second = state.defaultDJProfileSettings();
  EXPECT_EQ(second["appVolume"].toDouble(), 0.6);
  second["appVolume"] = 0.3;
  EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace kolo::qtquick
