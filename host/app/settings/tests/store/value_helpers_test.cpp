#include "ini_store.h"
#include "settings/accent_presets.h"
#include "settings/json_values.h"
#include "settings/playback_settings.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(AccentPresets, NamesAndColoursMatchExactly) {
  const QString fallback = QStringLiteral("#123456");
  struct Case {
    const char* name;
    const char* color;
  };
  const std::vector<Case> byName{{"teal", "#40C8E0"}, {" teal ", "#40C8E0"}, {"Teal", "#123456"}, {" Blue", "#123456"}};
  for (const Case& c : byName) EXPECT_EQ(accentPresetColor(QLatin1String(c.name), fallback), c.color) << c.name;
  const std::vector<Case> byColor{{"pink", "#ff375f"}, {"blue", "#0a84ff"}, {"blue", "#000000"}, {"blue", " #FF375F"}};
  for (const Case& c : byColor) EXPECT_EQ(accentPresetName(QLatin1String(c.color)), c.name) << c.color;
}

TEST(AnimationModes, OnlyTheFiveModesTrimmedAndExact) {
  EXPECT_EQ(normalizeAnimationMode(QStringLiteral(" long ")), "long");
  EXPECT_EQ(normalizeAnimationMode(QStringLiteral("Long")), "subtle");
  EXPECT_EQ(normalizeAnimationMode(QStringLiteral("off")), "off");
  EXPECT_EQ(normalizeAnimationMode(QString()), "subtle");
}

TEST(JsonValues, TypedMembers) {
  const QJsonObject object{{QStringLiteral("list"), QJsonArray{QStringLiteral("a"), 1, QStringLiteral("b")}},
                           {QStringLiteral("text"), QStringLiteral("a")},
                           {QStringLiteral("child"), QJsonObject{{QStringLiteral("x"), 1}}}};
  const QStringList fallback{QStringLiteral("kept")};
  EXPECT_EQ(jsonStringList(object, QStringLiteral("list")), (QStringList{"a", "b"}));
  EXPECT_TRUE(jsonStringList(object, QStringLiteral("text")).isEmpty());
  EXPECT_EQ(jsonStringListOr(object, QStringLiteral("text"), fallback), fallback);
  EXPECT_EQ(jsonStringListOr(object, QStringLiteral("missing"), fallback), fallback);
  EXPECT_EQ(jsonStringListOr(object, QStringLiteral("list"), fallback), (QStringList{"a", "b"}));
  EXPECT_EQ(jsonObjectMember(object, QStringLiteral("child")).value(QStringLiteral("x")).toInt(), 1);
  EXPECT_TRUE(jsonObjectMember(object, QStringLiteral("text")).isEmpty());
}

TEST(JsonValues, EqualizerGainsUpdateInPlaceWithoutResizing) {
  QList<double> gains(equalizerBandCount, 1.0);
  readEqualizerGainsJson(QJsonObject{{QStringLiteral("gains"), QJsonArray{3, QStringLiteral("x"), 40}}},
                         QStringLiteral("gains"), gains);
  QList<double> expected(equalizerBandCount, 1.0);
  expected[0] = 3.0;
  expected[2] = 12.0;
  EXPECT_EQ(gains, expected);

  QList<double> two{0.5, 0.5};
  readEqualizerGainsJson(QJsonObject{{QStringLiteral("gains"), QJsonArray{1, 2, 3, 4}}}, QStringLiteral("gains"), two);
  EXPECT_EQ(two, (QList<double>{1.0, 2.0}));
  readEqualizerGainsJson(QJsonObject{{QStringLiteral("gains"), 5}}, QStringLiteral("gains"), two);
  EXPECT_EQ(two, (QList<double>{1.0, 2.0}));
}

}  // namespace
}  // namespace kolo::qtquick
