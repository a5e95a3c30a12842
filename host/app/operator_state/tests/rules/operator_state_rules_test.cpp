// Pure rules the operator state applies: index progress text, profile
// normalisers, audience text and colours, library pages and recovery paths.
#include "operator_state/profile_apply_normalizers.h"

#include "audience/audience_settings.h"
#include "library/library_controller.h"
#include "library/primitive_diagnostics.h"
#include "recovery/recovery_files.h"
#include "remote/index_progress_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <functional>
#include <tuple>
#include <limits>

namespace kolo::qtquick {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(IndexProgressText, StatusWinsUnlessIndexingWithoutOne) {
  const struct {
    bool indexing;
    uint64_t processed, total;
    const char* status;
    const char* text;
  } cases[] = {
      {false, 0, 0, "Media index not loaded", "Media index not loaded"},
      {false, 0, 0, "", ""},
      {true, 30, 120, "", "Loading song index: 30 of 120 tracks"},
      {true, 120, 120, "", "Loading song index: 120 of 120 tracks"},
      {true, 0, 0, "", "Song indexer scanning media folders..."},
      {true, 121, 120, "", "Song indexer scanning media folders..."},
      {true, 30, 120, "Scanning media folders...", "Scanning media folders..."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(indexProgressText(c.indexing, c.processed, c.total, QString::fromUtf8(c.status)),
              QString::fromUtf8(c.text));
  }
}

TEST(ProfileApplyNormalizers, NumbersAreClamped) {
  const auto n = makeProfileApplyNormalizers(1);
  const std::tuple<std::function<int(int)>, int, int> ints[] = {
      {n.applicationFontSize, 200, 26}, {n.applicationFontSize, 3, 14}, {n.controlFontSize, 9, 10},
      {n.controlHeight, 73, 72},        {n.jogSeconds, 0, 1},            {n.fadeSeconds, 31, 30},
      {n.statisticsSnapshotLimit, 1, 25}, {n.remoteQueuePort, 70000, 65535}, {n.marqueeSingerCount, 21, 20},
      {n.marqueeSpeed, 0, 1},           {n.progressBarThickness, 13, 12},
  };
  for (const auto& [rule, value, result] : ints) EXPECT_EQ(rule(value), result) << value;
  const std::tuple<std::function<double(double)>, double, double> numbers[] = {
      {n.controlWidthScale, kNaN, 1.2}, {n.controlWidthScale, 2.5, 2.0}, {n.textShadowStrength, kNaN, 0.72},
      {n.lyricDisplayScale, kNaN, 1.0}, {n.crossfader, kNaN, 0.0},     {n.crossfader, -3, -1},
      {n.musicFadeSeconds, kNaN, 4.0},  {n.equalizerGain, 40, 12},
  };
  for (const auto& [rule, value, result] : numbers) EXPECT_EQ(rule(value), result) << value;
  EXPECT_EQ(n.volume(kNaN, 0.45), 0.45);
  EXPECT_EQ(n.textFieldFontSize(0, kNaN), 58);
  EXPECT_EQ(n.textFieldY(4, kNaN), 440);
}

TEST(ProfileApplyNormalizers, TextsIdsAndConstants) {
  const auto n = makeProfileApplyNormalizers(2);
  EXPECT_EQ(n.color(" #a1b2c3 ", "#000000"), "#A1B2C3");
  EXPECT_EQ(n.color("#a1b2c", "#ffffff"), "#FFFFFF");
  EXPECT_EQ(n.marqueeDirection("ltr"), "leftToRight");
  EXPECT_EQ(n.progressBarPosition("Bottom"), "bottom");
  EXPECT_EQ(n.crossfaderCurve("linear"), "linear");
  EXPECT_EQ(n.playlistName("   "), "Default");
  EXPECT_EQ(n.audienceText("  hi  "), "hi");
  EXPECT_TRUE(n.isChromeTrimId("gold"));
  EXPECT_FALSE(n.isChromeTrimId("Gold"));
  EXPECT_TRUE(n.isChromeTextureId("distressed"));
  EXPECT_TRUE(n.isChromePresetId("system"));
  EXPECT_TRUE(n.isThemePresetId("custom"));
  EXPECT_TRUE(n.isBuiltInThemePreset("default"));
  EXPECT_FALSE(n.isBuiltInThemePreset("custom"));
  const QVariantMap groups = n.numberGroups(QJsonObject{{"button", QJsonObject{{"radius", 400}, {"gap", -2}}}}, 256);
  EXPECT_EQ(groups.value("button").toMap(), (QVariantMap{{"radius", 256.0}, {"gap", 0.0}}));
  EXPECT_EQ(n.commonSearchCacheMinimum, 100);
  EXPECT_EQ(n.commonSearchCacheMaximum, 50000);
  EXPECT_EQ(n.playbackGoDefault, "#18A957");
  EXPECT_EQ(n.defaultVolumes.music, 0.85);
  EXPECT_EQ(n.defaultVolumes.filler, 0.45);
  EXPECT_EQ(n.defaultVolumes.gain, 1.0);
  EXPECT_EQ(n.defaultHotkeys.size(), 45);
  EXPECT_EQ(n.defaultHotkeys.value("showFillerDialog"), "Shift+F8");
  EXPECT_EQ(n.maximumScreenIndex, 2);
  EXPECT_EQ(n.maximumListItems, 10000);
  EXPECT_TRUE(n.autoFadeDefault);
}

TEST(AudienceRules, TextIsCutThenTrimmed) {
  const QString text = QString(100, ' ') + QString(500, 'a');
  EXPECT_EQ(sanitizeAudienceText(text), QString(412, 'a'));
  // A cut never keeps half of a surrogate pair.
  const QString pairs = QString(511, 'b') + QString::fromUtf8("\xF0\x9F\x8E\xA4");
  EXPECT_EQ(sanitizeAudienceText(pairs), QString(511, 'b'));
}

TEST(AudienceRules, ColourRule) {
  const std::pair<const char*, const char*> cases[] = {
      {" #ffcc00 ", "#FFCC00"}, {"#FFF", "#ABCDEF"}, {"FFCC00", "#ABCDEF"}, {"#GG0000", "#ABCDEF"}};
  for (const auto& [value, result] : cases) {
    EXPECT_EQ(normalizeAudienceColor(value, "#abcdef"), result) << value;
  }
}

TEST(AudienceRules, TextFieldSizesAndPositions) {
  EXPECT_EQ(normalizeAudienceTextFieldFontSize(0, kNaN), 58);
  EXPECT_EQ(normalizeAudienceTextFieldFontSize(1, 5), 12);
  EXPECT_EQ(normalizeAudienceTextFieldFontSize(2, 500), 220);
  EXPECT_EQ(normalizeAudienceTextFieldFontSize(3, 33.5), 33.5);
  EXPECT_EQ(normalizeAudienceTextFieldX(4, kNaN), 120);
  EXPECT_EQ(normalizeAudienceTextFieldY(3, kNaN), 370);
  EXPECT_EQ(normalizeAudienceTextFieldY(7, kNaN), 0);
  EXPECT_EQ(normalizeAudienceTextFieldX(0, 2.5), 3);
  EXPECT_EQ(normalizeAudienceTextFieldX(0, 20000), 10000);
}

TEST(LibraryPages, CountIsAtLeastOne) {
  const std::tuple<int, int, int> cases[] = {{0, 100, 1}, {250, 250, 1}, {251, 250, 2}, {3, 1, 3}, {3, 0, 3}};
  for (const auto& [total, size, pages] : cases) EXPECT_EQ(libraryPageCount(total, size), pages);
}

TEST(PrimitiveDiagnostics, SummaryOnlyOfAConsistentReport) {
  const QJsonObject valid{{"rejected", 2}, {"target", 3}, {"reason", 4}, {"offset", 0}, {"length", 9},
                          {"expected", 8}, {"actual", 9}, {"record", 1}, {"byTarget", QJsonArray{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}}};
  EXPECT_EQ(summarizePrimitiveDiagnostics({{"primitiveDiagnostics", valid}}), valid);
  const std::pair<const char*, QJsonValue> spoilers[] = {
      {"rejected", 0}, {"target", 48}, {"reason", 11}, {"offset", -1}, {"length", 1.5},
      {"record", "1"}, {"byTarget", QJsonArray{1, 2}}, {"byTarget", QJsonArray{0, 0, 2, 0, 0, 0, 0, 0, 0, -1}},
  };
  for (const auto& [key, value] : spoilers) {
    QJsonObject report = valid;
    report.insert(key, value);
    EXPECT_TRUE(summarizePrimitiveDiagnostics({{"primitiveDiagnostics", report}}).isEmpty()) << key;
  }
  EXPECT_TRUE(summarizePrimitiveDiagnostics({}).isEmpty());
}

TEST(RecoveryFiles, LiveBesideTheRecoveryFile) {
  const EventRecoveryFiles files = eventRecoveryFiles(QStringLiteral("  /data/root "));
  EXPECT_EQ(files.recoveryFile, "/data/root/event-recovery.json");
  EXPECT_EQ(files.backupFile, "/data/root/event-recovery.backup.json");
  EXPECT_EQ(files.archivesFolder, "/data/root/recovery-archives");
  EXPECT_EQ(files.historyFolder, "/data/root/session-history");
  EXPECT_TRUE(eventRecoveryFiles(QString()).recoveryFile.endsWith("/event-recovery.json"));
}

}  // namespace
}  // namespace kolo::qtquick
