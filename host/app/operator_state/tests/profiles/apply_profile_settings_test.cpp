// Applying a profile settings object: each value read tolerantly and normalised.
#include "operator_state/operator_state.h"
#include "operator_state/profile_apply_normalizers.h"
#include "profiles/applied_profile_settings.h"
#include "profiles_test_access.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

class ApplyProfileSettingsTest : public ::testing::Test {
 protected:
  ApplyProfileSettingsTest() : normalizers_(makeProfileApplyNormalizers(1)) {
    current_ = OperatorStateTestAccess(state_).currentAppliedProfileSettings();
    current_.fillerPlaylistName = "Default";
    current_.fillerTracks = {"/m/live.mp3"};
    current_.fillerPlaylists = {{"Default", {"/m/stored.mp3"}}};
    current_.commandLabelMode = "icon";
    current_.accentColor = "#112233";
  }

  AppliedProfileSettings apply(const QByteArray& json) const {
    return buildAppliedProfileSettings(QJsonDocument::fromJson(json).object(), current_, normalizers_);
  }
  // One key of the result written as a settings object.
  QJsonValue applied(const QByteArray& json, const char* key) const {
    return captureProfileSettings(apply(json)).value(QLatin1String(key));
  }

  KoloQtQuickOperatorState state_;
  KoloQtQuickOperatorState::ProfileApplyNormalizers normalizers_;
  AppliedProfileSettings current_;
};

TEST_F(ApplyProfileSettingsTest, EmptyObjectChangesOnlyWhatIsForced) {
  current_.themeBasePreset = "lcars";
  current_.themeEffects = {{"glow", QVariantMap{{"size", 2}}}};
  current_.fillerDeckAAutoFadeEnabled = false;
  current_.fillerDeckAEqualizerGains = QVariantList(15, 3.0);
  current_.toolbarCommandLabelMode = "text";
  current_.hotkeys.insert("showQueueTab", "Ctrl+K");
  const AppliedProfileSettings r = apply("{}");
  EXPECT_EQ(r.themeBasePreset, "default");
  EXPECT_TRUE(r.themeEffects.isEmpty());
  EXPECT_TRUE(r.themeComponentMetrics.isEmpty());
  EXPECT_FALSE(r.equalizerAppliesToFiller);
  EXPECT_EQ(r.fillerDeckAEqualizerGains, QVariantList(15, 0.0));
  EXPECT_TRUE(r.fillerDeckAAutoFadeEnabled);
  EXPECT_EQ(r.toolbarCommandLabelMode, "icon");
  EXPECT_EQ(r.libraryCommandLabelMode, "icon");
  EXPECT_EQ(r.hotkeys.value("showQueueTab"), "Ctrl+K");
  EXPECT_EQ(r.accentColor, "#112233");
  // The stored playlist of the current name wins over the live tracks.
  EXPECT_EQ(r.fillerTracks, QStringList{"/m/stored.mp3"});
}

TEST_F(ApplyProfileSettingsTest, ValuesAreReadTolerantlyAndNormalised) {
  struct Case {
    QByteArray json;
    const char* key;
    QJsonValue expected;
  };
  const Case cases[] = {
      {R"({"appearanceMode":"Dark"})", "appearanceMode", "system"},
      {R"({"fillerDeckMode":"SINGLE"})", "fillerDeckMode", "single"},
      {R"({"fillerDeckMode":""})", "fillerDeckMode", "dual"},
      {R"({"operatorWindowOpenMode":" fullscreen "})", "operatorWindowOpenMode", "fullscreen"},
      {R"({"singerRotationInsertMode":" fair "})", "singerRotationInsertMode", "fair"},
      {R"({"startStopProtection":"always"})", "startStopProtection", "none"},
      {R"({"toolbarCommandLabelMode":"Text"})", "toolbarCommandLabelMode", "both"},
      {R"({"commandLabelMode":"text"})", "singerCommandLabelMode", "text"},
      {R"({"proMode":true})", "safetyMode", false},
      {R"({"proMode":"yes"})", "safetyMode", true},
      {R"({"safetyMode":0,"proMode":true})", "safetyMode", true},
      {R"({"applicationFontSize":"20"})", "applicationFontSize", 15},
      {R"({"applicationFontSize":30})", "applicationFontSize", 26},
      {R"({"applicationFontSize":14.5})", "applicationFontSize", 15},
      {R"({"applicationFontSize":13.4})", "applicationFontSize", 14},
      {R"({"applicationFontSize":1e12})", "applicationFontSize", 26},
      {R"({"applicationFontSize":-1e308})", "applicationFontSize", 14},
      {R"({"karaokeSkipSeconds":12.6})", "karaokeSkipSeconds", 10},
      {R"({"karaokeSkipSeconds":-2.5})", "karaokeSkipSeconds", 0},
      {R"({"commonSearchCacheWordLimit":2147483648})", "commonSearchCacheWordLimit", 50000},
      {R"({"musicVolume":-0.0})", "musicVolume", 0.0},
      {R"({"fillerCrossfader":1e-300})", "fillerCrossfader", 1e-300},
      {R"({"dialogScreenIndex":5})", "dialogScreenIndex", 1},
      {R"({"dialogScreenIndex":-7})", "dialogScreenIndex", -1},
      {R"({"remoteQueueServerPort":0})", "remoteQueueServerPort", 1},
      {R"({"remoteQueueServerPort":70000})", "remoteQueueServerPort", 65535},
      {R"({"playbackGoColor":"green"})", "playbackGoColor", "#18A957"},
      {R"({"accentColor":"blue"})", "accentColor", "#112233"},
      {R"({"accentColor":" #abcdef "})", "accentColor", "#ABCDEF"},
      {R"({"themeBasePreset":"custom"})", "themeBasePreset", "default"},
      {R"({"skinPreset":"custom"})", "skinPreset", "custom"},
      {R"({"skinPreset":"Default"})", "skinPreset", "default"},
      {R"({"chromeThickness":9})", "chromeThickness", 5.0},
      {R"({"fillerMode":" Between Singers "})", "fillerMode", "between"},
      {R"({"audienceMarqueeDirection":"LTR"})", "audienceMarqueeDirection", "leftToRight"},
  };
  for (const Case& c : cases) EXPECT_EQ(applied(c.json, c.key), c.expected) << c.json.toStdString();
}

TEST_F(ApplyProfileSettingsTest, AudienceTextFieldsTakeWhatTheListsHold) {
  const QStringList before = current_.audienceTextFields;
  AppliedProfileSettings r = apply(R"({"audienceTextFields":["a","b","c","d","e","f","g"]})");
  EXPECT_EQ(r.audienceTextFields, (QStringList{"a", "b", "c", "d", "e"}));
  r = apply(R"({"audienceTextFields":["one",2,"two"]})");
  EXPECT_EQ(r.audienceTextFields, (QStringList{"one", "two", before[2], before[3], before[4]}));
  r = apply(QByteArray(R"({"audienceTextFields":[" )") + QByteArray(600, 'x') + R"("]})");
  EXPECT_EQ(r.audienceTextFields[0], QString(511, 'x'));
  r = apply(R"({"audienceTextFieldFontSizes":["40","big",null],"audienceTextFieldXPositions":[12000]})");
  EXPECT_EQ(r.audienceTextFieldFontSizes.mid(0, 3), (QVariantList{40.0, 12.0, 12.0}));
  EXPECT_EQ(r.audienceTextFieldXPositions[0].toInt(), 10000);
}

TEST_F(ApplyProfileSettingsTest, ThemeMetricsKeepOnlyNamedNumbersWithinRange) {
  const AppliedProfileSettings r = apply(
      R"({"themeComponentMetrics":{"button":{"radius":400,"bad-name":3},"9lives":{"a":1},"empty":{"x-y":1}}})");
  EXPECT_EQ(r.themeComponentMetrics, (QVariantMap{{"button", QVariantMap{{"radius", 256.0}}}}));
}

TEST_F(ApplyProfileSettingsTest, HotkeysFallBackToDefaultsWhereTheTextIsUnusable) {
  const QString queueDefault = normalizers_.defaultHotkeys.value("showQueueTab");
  const QString historyDefault = normalizers_.defaultHotkeys.value("showHistoryDialog");
  const AppliedProfileSettings r = apply(
      R"({"hotkeys":{"showQueueTab":"Ctrl+Q","showLibraryDialog":"Foo","selectNextQueueSong":"",)"
      R"("showHistoryDialog":"","showMediaSettings":" ctrl+shift+m ","noSuchAction":"F3"}})");
  EXPECT_EQ(r.hotkeys.value("showQueueTab"), queueDefault);
  EXPECT_EQ(r.hotkeys.value("showLibraryDialog"), normalizers_.defaultHotkeys.value("showLibraryDialog"));
  EXPECT_EQ(r.hotkeys.value("selectNextQueueSong"), "");
  EXPECT_EQ(r.hotkeys.value("showHistoryDialog"), historyDefault);
  EXPECT_EQ(r.hotkeys.value("showMediaSettings"), "Ctrl+Shift+M");
  EXPECT_FALSE(r.hotkeys.contains("noSuchAction"));
}

TEST_F(ApplyProfileSettingsTest, EqualizerAndMusicLibrary) {
  current_.equalizerGains = QVariantList(15, 5.0);
  AppliedProfileSettings r = apply(R"({"equalizerGains":[20,"loud"]})");
  EXPECT_EQ(r.equalizerGains.mid(0, 3), (QVariantList{12.0, 0.0, 5.0}));
  EXPECT_EQ(r.equalizerGains.size(), 15);

  r = apply(R"({"fillerPlaylists":{}})");
  EXPECT_EQ(r.fillerPlaylists.keys(), QStringList{"Default"});
  r = apply(R"({"fillerPlaylists":{"   ":[" /m/a.mp3 ","  ",3]},"fillerPlaylistName":"Other"})");
  EXPECT_EQ(r.fillerPlaylists.value("Default"), QStringList{"/m/a.mp3"});
  EXPECT_EQ(r.fillerPlaylistName, "Other");
  EXPECT_EQ(r.fillerPlaylists.value("Other"), QStringList{"/m/live.mp3"});

  QJsonArray many;
  for (int i = 0; i < 12000; ++i) many.append(QStringLiteral("/m/%1.mp3").arg(i));
  const QJsonObject big{{"fillerPlaylistName", "Big"}, {"fillerTracks", many}};
  r = buildAppliedProfileSettings(big, current_, normalizers_);
  EXPECT_EQ(r.fillerTracks.size(), 10000);
  EXPECT_EQ(r.fillerTracks.last(), "/m/9999.mp3");
  EXPECT_EQ(r.fillerPlaylists.value("Big").size(), 10000);
}

// Random members of every type, a few at extreme values: every result stays in range.
TEST_F(ApplyProfileSettingsTest, RandomObjectsLeaveEveryValueInRange) {
  const QJsonObject keys = captureProfileSettings(current_);
  const QJsonValue odd[] = {1e308, -1e308, -0.0, 2147483648.0, 1e-300, "40", "", true, QJsonValue::Null,
                            QJsonArray{1, "x"}, QJsonObject{{"a", QJsonObject{{"b", 1}}}}, 12.5, -3};
  QRandomGenerator random(53);
  for (int round = 0; round < 10000; ++round) {
    QJsonObject o;
    for (auto it = keys.begin(); it != keys.end(); ++it)
      if (random.bounded(3) == 0) o.insert(it.key(), odd[random.bounded(int(std::size(odd)))]);
    const AppliedProfileSettings r = buildAppliedProfileSettings(o, current_, normalizers_);
    ASSERT_GE(r.applicationFontSize, 14);
    ASSERT_LE(r.applicationFontSize, 26);
    ASSERT_GE(r.remoteQueueServerPort, 1);
    ASSERT_LE(r.remoteQueueServerPort, 65535);
    ASSERT_GE(r.karaokeSkipSeconds, 0);
    ASSERT_LE(r.karaokeSkipSeconds, 10);
    ASSERT_GE(r.commonSearchCacheWordLimit, 100);
    ASSERT_LE(r.commonSearchCacheWordLimit, 50000);
    ASSERT_GE(r.dialogScreenIndex, -1);
    ASSERT_LE(r.dialogScreenIndex, 1);
    for (double v : {r.musicVolume, r.appVolume, r.masterVolumeAtStartup, r.fillerVolume, r.fillerDeckAGain,
                     r.audienceTextShadowStrength, r.chromeShading}) {
      ASSERT_GE(v, 0.0);
      ASSERT_LE(v, 1.0);
    }
    ASSERT_GE(r.fillerCrossfader, -1.0);
    ASSERT_LE(r.fillerCrossfader, 1.0);
    ASSERT_EQ(r.audienceTextFields.size(), current_.audienceTextFields.size());
    for (const QVariant& gain : r.equalizerGains) ASSERT_LE(std::abs(gain.toDouble()), 12.0);
    for (const QVariant& x : r.audienceTextFieldXPositions) ASSERT_LE(x.toInt(), 10000);
    for (const QString& c : r.audienceTextColors) ASSERT_TRUE(QColor::isValidColorName(c)) << c.toStdString();
  }
}

TEST_F(ApplyProfileSettingsTest, ApplyingStoresTheResultWithoutSignals) {
  int changes = 0;
  QObject::connect(&state_, &KoloQtQuickOperatorState::changed, [&] { ++changes; });
  state_.applyProfileSettings(QJsonDocument::fromJson(
      R"({"applicationFontSize":30,"jogSeconds":7,"audienceMarqueeSpeed":500,"fillerTrackBehavior":"DELETE",)"
      R"("remoteQueueServerEnabled":false,"accentColor":"#abcdef"})").object());
  EXPECT_EQ(state_.applicationFontSize(), 26);
  EXPECT_EQ(state_.jogSeconds(), 7);
  EXPECT_EQ(state_.audienceMarqueeSpeed(), 120);
  EXPECT_EQ(state_.fillerTrackBehavior(), "delete");
  EXPECT_EQ(state_.accentColor(), "#ABCDEF");
  EXPECT_FALSE(state_.remoteQueueEnabled());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(state_.currentProfileSettings().size(), 113);
}

TEST(ApplyProfileRemoteQueue, APortInUseTurnsTheServerOffAndSaysWhy) {
  qputenv("KOLO_REMOTE_LOOPBACK", "1");
  KoloQtQuickOperatorState state;
  QTcpServer blocker;
  ASSERT_TRUE(blocker.listen(QHostAddress::LocalHost));
  state.applyProfileSettings(
      {{"remoteQueueServerEnabled", true}, {"remoteQueueServerPort", int(blocker.serverPort())}, {"jogSeconds", 9}});
  EXPECT_FALSE(state.remoteQueueEnabled());
  EXPECT_TRUE(state.remoteQueueStatus().startsWith("Remote queue failed: ")) << state.remoteQueueStatus().toStdString();
  EXPECT_EQ(state.jogSeconds(), 9);

  const quint16 port = blocker.serverPort();
  blocker.close();
  state.applyProfileSettings({{"remoteQueueServerEnabled", true}, {"remoteQueueServerPort", int(port)}});
  EXPECT_TRUE(state.remoteQueueEnabled());
  EXPECT_EQ(state.remoteQueueStatus(), QStringLiteral("Remote queue listening on loopback on port %1").arg(port));
  state.applyProfileSettings({{"remoteQueueServerEnabled", false}});
  EXPECT_FALSE(state.remoteQueueEnabled());
  EXPECT_EQ(state.remoteQueueStatus(), "Remote queue server stopped");
  qunsetenv("KOLO_REMOTE_LOOPBACK");
}

}  // namespace
}  // namespace kolo::qtquick
