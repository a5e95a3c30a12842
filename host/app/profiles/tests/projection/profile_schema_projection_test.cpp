#include "profiles/profile_schema_projection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {
namespace {

// Small stand-in rules with ranges that make each result recognisable.
ProfileProjectionNormalizers normalizers() {
  ProfileProjectionNormalizers n;
  const auto clampInt = [](int lo, int hi) { return [=](int v) { return std::clamp(v, lo, hi); }; };
  const auto clampNumber = [](double lo, double hi) { return [=](double v) { return std::clamp(v, lo, hi); }; };
  ProfileProjectionNormalizers::Numbers numbers;
  numbers.applicationFontSize = clampInt(14, 26);
  numbers.controlFontSize = numbers.controlHeight = numbers.jogSeconds = numbers.fadeSeconds =
      numbers.statisticsSnapshotLimit = numbers.remoteQueuePort = numbers.marqueeSingerCount = numbers.marqueeSpeed =
          numbers.progressBarThickness = clampInt(1, 100);
  numbers.controlWidthScale = clampNumber(0.75, 2.0);
  numbers.textShadowStrength = numbers.lyricDisplayScale = numbers.musicFadeSeconds = clampNumber(0, 12);
  numbers.crossfader = clampNumber(-1, 1);
  n.numbers = numbers;
  const auto lower = [](const QString& t) { return t.trimmed().toLower(); };
  n.texts = ProfileProjectionNormalizers::Texts{lower, lower, lower, lower};
  n.listElements = ProfileProjectionNormalizers::ListElements{
      [](double v, int i) { return std::clamp(v, 12.0, i == 0 ? 220.0 : 100.0); },
      [](double v, int) { return std::round(std::clamp(v, 0.0, 10000.0)); },
      [](double v, int) { return std::round(std::clamp(v, 0.0, 10000.0)); },
      [](double v, int) { return std::clamp(v, -12.0, 12.0); }};
  n.defaultHotkeys = QHash<QString, QString>{{"showQueueTab", "F1"}};
  n.customColorRoles = QSet<QString>{"canvas"};
  n.presetIds = {{"lcars", "default", "custom"}, {"lcars", "default"}, {"system"}, {"automatic"}, {"automatic"}};
  return n;
}

ProfileSchemaProjection project(const QJsonObject& settings, const ProfileProjectionNormalizers& n = normalizers()) {
  ProfileSchemaProjection projection;
  projection.addValue(settings, {}, {}, 0, n, 0);
  return projection;
}

QString textOf(const kolo_utf16_text& t) {
  return QString::fromUtf16(t.units, static_cast<qsizetype>(t.count));
}

// The entry of a root member, found by key.
const ProfileSettingsEntry& member(const ProfileSchemaProjection& p, const QString& key) {
  const auto entries = p.entries();
  const auto it = std::find_if(entries.begin() + 1, entries.end(), [&](const ProfileSettingsEntry& e) {
    return textOf(e.key) == key;
  });
  EXPECT_NE(it, entries.end()) << key.toStdString();
  return *it;
}

TEST(ProfileSchemaProjection, EmptyObjectIsOneEntry) {
  const ProfileSchemaProjection p = project({});
  ASSERT_EQ(p.entries().size(), 1u);
  EXPECT_EQ(p.entries()[0].kind, uint32_t{KOLO_SETTING_OBJECT});
  EXPECT_EQ(p.entries()[0].end, 1u);
  EXPECT_EQ(p.entries()[0].key.count, 0u);
}

TEST(ProfileSchemaProjection, RootNumbersGetTheirNormalisedValue) {
  struct Case {
    const char* key;
    QJsonValue value;
    bool normalised;
    double normalisedNumber;
    const char* numberText;
  };
  const Case cases[] = {
      {"applicationFontSize", 30, true, 26, "30"},
      {"applicationFontSize", 30.5, false, 0, "30.5"},
      {"applicationFontSize", "30", false, 0, "0"},
      {"applicationFontSize", 2147483648.0, false, 0, "2147483648"},
      {"applicationFontSize", 1e308, false, 0, "1e+308"},
      {"applicationFontSize", -0.0, true, 14, "0"},
      {"fillerCrossfader", 2, true, 1, "2"},
      {"interfaceControlWidthScale", 0.5, true, 0.75, "0.5"},
      {"interfaceControlWidthScale", 1e-300, true, 0.75, "1e-300"},
      {"karaokeSkipSeconds", 40, false, 0, "40"},
      {"musicVolume", 3, false, 0, "3"},
  };
  for (const Case& c : cases) {
    const ProfileSchemaProjection p = project({{c.key, c.value}});
    const ProfileSettingsEntry& e = member(p, c.key);
    const std::string label = std::string(c.key) + " " + QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
    EXPECT_EQ((e.flags & KOLO_SETTING_NORMALISED) != 0, c.normalised) << label;
    EXPECT_EQ(e.normalised_number, c.normalisedNumber) << label;
    EXPECT_EQ(textOf(e.detail_text), c.numberText) << label;
  }
}

TEST(ProfileSchemaProjection, TextsPresetsColoursAndHotkeys) {
  const QJsonObject settings{
      {"fillerMode", " Between "},
      {"skinPreset", "custom"},
      {"themeBasePreset", "custom"},
      {"chromePreset", "System"},
      {"customSkinColors", QJsonObject{{"canvas", "#000000"}, {"nope", "#000000"}}},
      {"hotkeys", QJsonObject{{"showQueueTab", " ctrl+k "}, {"noSuchAction", ""}, {"showQueueTab2", "Foo"}}},
  };
  const ProfileSchemaProjection p = project(settings);
  EXPECT_EQ(textOf(member(p, "fillerMode").normalised_text), "between");

  EXPECT_TRUE(member(p, "skinPreset").flags & KOLO_SETTING_KNOWN_VALUE);
  EXPECT_FALSE(member(p, "themeBasePreset").flags & KOLO_SETTING_KNOWN_VALUE);
  EXPECT_FALSE(member(p, "chromePreset").flags & KOLO_SETTING_KNOWN_VALUE);
  EXPECT_EQ(textOf(member(p, "skinPreset").detail_text), "custom, default, lcars");
  EXPECT_EQ(textOf(member(p, "themeBasePreset").detail_text), "default, lcars");

  EXPECT_TRUE(member(p, "canvas").flags & KOLO_SETTING_KNOWN_VALUE);
  EXPECT_FALSE(member(p, "nope").flags & KOLO_SETTING_KNOWN_VALUE);

  const ProfileSettingsEntry& known = member(p, "showQueueTab");
  EXPECT_EQ(known.flags & (KOLO_SETTING_KNOWN_ACTION | KOLO_SETTING_KEY_SEQUENCE),
            KOLO_SETTING_KNOWN_ACTION | KOLO_SETTING_KEY_SEQUENCE);
  EXPECT_EQ(textOf(known.normalised_text), "Ctrl+K");
  const ProfileSettingsEntry& empty = member(p, "noSuchAction");
  EXPECT_EQ(empty.flags & (KOLO_SETTING_KNOWN_ACTION | KOLO_SETTING_KEY_SEQUENCE), KOLO_SETTING_KEY_SEQUENCE);
  const ProfileSettingsEntry& garbage = member(p, "showQueueTab2");
  EXPECT_FALSE(garbage.flags & KOLO_SETTING_KEY_SEQUENCE);
  EXPECT_EQ(garbage.normalised_text.count, 0u);
}

TEST(ProfileSchemaProjection, ListElementsUseTheirParentsRuleAndIndex) {
  const ProfileSchemaProjection p = project({{"audienceTextFieldFontSizes", QJsonArray{300, 10, "40"}},
                                             {"equalizerGains", QJsonArray{15}}});
  const auto e = p.entries();
  // Members come sorted: the font sizes array sits at 1, the gains at 5.
  EXPECT_EQ(e[2].normalised_number, 220);
  EXPECT_EQ(e[3].normalised_number, 12);
  EXPECT_FALSE(e[4].flags & KOLO_SETTING_NORMALISED);
  EXPECT_EQ(e[6].normalised_number, 12);
}

TEST(ProfileSchemaProjection, StopsBelowDepthThreeAndNestsEndsInPreorder) {
  const QJsonObject deep{{"a", QJsonObject{{"b", QJsonObject{{"c", QJsonObject{{"d", 1}}}}}}}};
  const ProfileSchemaProjection p = project(deep);
  const auto e = p.entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(textOf(e[3].key), "c");
  EXPECT_EQ(e[3].kind, uint32_t{KOLO_SETTING_OBJECT});
  EXPECT_EQ(e[0].end, e.size());
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_GE(e[i].end, i + 1);
    EXPECT_LE(e[i].end, e.size());
  }
}

TEST(ProfileSchemaProjection, WithoutNormalisersOnlyTypesAndTextsAreReported) {
  ProfileProjectionNormalizers none;
  const ProfileSchemaProjection p =
      project({{"applicationFontSize", 30}, {"hotkeys", QJsonObject{{"showQueueTab", "Foo"}}}}, none);
  for (const ProfileSettingsEntry& e : p.entries()) EXPECT_EQ(e.flags, 0) << textOf(e.key).toStdString();
}

TEST(ProfileSchemaProjection, ViewsStayValidAcrossManyTexts) {
  QJsonArray tracks;
  for (int i = 0; i < 5000; ++i) tracks.append(QStringLiteral("t%1").arg(i));
  const ProfileSchemaProjection p = project({{"fillerTracks", tracks}});
  const auto e = p.entries();
  ASSERT_EQ(e.size(), 5002u);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(textOf(e[i + 2].text), QStringLiteral("t%1").arg(i));
}

}  // namespace
}  // namespace kolo::qtquick
