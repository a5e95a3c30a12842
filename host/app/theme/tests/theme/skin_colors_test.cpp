#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace kolo::qtquick {
namespace {

TEST(SkinColorArithmetic, MixesRoundHalvesAwayAndTameBadFactors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* first;
    const char* second;
    double factor;
    const char* expected;
  } cases[] = {
      {"#FF0000", "#0000FF", 0.5, "#800080"}, {"#FF0000", "#0000FF", 2, "#0000FF"},
      {"#FF0000", "#0000FF", -1, "#FF0000"},  {"#FF0000", "#0000FF", nan, "#800080"},
      {"#FF0000", "#0000FF", inf, "#800080"}, {"", "#FFFFFF", 0.5, "#808080"},
      {"red", "#abc", 0, "#FF0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mixHexColors(c.first, c.second, c.factor), c.expected)
        << c.first << " " << c.second << " " << c.factor;
  }
}

TEST(SkinColorArithmetic, NormalizeKeepsTheFallbackAsGiven) {
  EXPECT_EQ(normalizeHexColor(" #a1b2c3 ", "#000000"), "#A1B2C3");
  EXPECT_EQ(normalizeHexColor("#abc", "#ffffff"), "#FFFFFF");
  EXPECT_EQ(normalizeHexColor("red", " #abcdef "), " #ABCDEF ");
  EXPECT_EQ(normalizeHexColor("", "oops"), "OOPS");
}

TEST(SkinColorArithmetic, ContrastAnswersInTheirOwnCase) {
  EXPECT_DOUBLE_EQ(colorContrastRatio(parseSkinColor("#000000"), parseSkinColor("#FFFFFF")), 21.0);
  EXPECT_DOUBLE_EQ(colorContrastRatio(parseSkinColor("#777777"), parseSkinColor("#777777")), 1.0);
  EXPECT_EQ(surfaceTextColor("#777777"), "#000000");
  EXPECT_EQ(surfaceTextColor("#15171B"), "#FFFFFF");
  EXPECT_EQ(contrastColor("#FFFFFF", "#000000"), "#ffffff");
  // The 24th step toward black is the first to reach 4.55.
  EXPECT_EQ(contrastColor("#4F9BFF", "#FFFFFF"), "#3c76c2");
  EXPECT_EQ(contrastColor("#4F9BFF", "#FFFFFF", 0), "#4f9bff");
  EXPECT_EQ(contrastColor("#4F9BFF", "#FFFFFF", std::numeric_limits<double>::quiet_NaN()),
            "#4f9bff");
  EXPECT_DOUBLE_EQ(minimumContrastRatio(Qt::red, {}), 21.0);
}

TEST(SkinColorArithmetic, MostVividPrefersSaturatedMidTonesAndFirstOfTies) {
  EXPECT_EQ(mostVividColor({"#808080", "#FF8800", "#FF8800 "}, "#000000"), "#FF8800");
  EXPECT_EQ(mostVividColor({}, "#123456"), "#123456");
}

TEST(SkinColorArithmetic, MonochromaticPaletteFromOneAccent) {
  const QVariantMap expected{
      {"canvas", "#09131F"},           {"surface", "#112238"},     {"raised", "#193252"},
      {"selectionSurface", "#5790DB"}, {"border", "#5C88C5"},      {"textPrimary", "#E3EFFF"},
      {"textSecondary", "#B2D3FF"},    {"accent", "#4F9BFF"},      {"geometryPin", "#DFEDFF"},
      {"geometryCurve", "#4F9BFF"},    {"geometryFill", "#21416B"}};
  EXPECT_EQ(buildMonochromaticSkinColors("#4F9BFF"), expected);
  EXPECT_EQ(buildMonochromaticSkinColors("not a colour"), expected);
}

QVariantMap effectiveColors(const QString& preset, const QString& mode,
                            const QVariantMap& custom = {},
                            const QString& accent = QStringLiteral("#4F9BFF")) {
  const QJsonObject& catalogue = builtInThemePresets();
  const QVariantMap dark = catalogue.value(preset)
                               .toObject()
                               .value(QStringLiteral("darkSkin"))
                               .toObject()
                               .toVariantMap();
  return applySkinOverrides(resolveSkinColors(catalogue, preset), dark, custom, preset, mode,
                            accent);
}

TEST(EffectiveSkinColors, DefaultPresetInEachMode) {
  struct Case {
    const char* mode;
    const char* canvas;
    const char* surface;
    const char* raised;
    const char* selection;
    const char* textPrimary;
    const char* sunken;
  } cases[] = {
      {"dark", "#15171B", "#1B1D22", "#23262D", "#252D3A", "#F4F5F7", "#3F4144"},
      {"system", "#15171B", "#1B1D22", "#23262D", "#252D3A", "#F4F5F7", "#3F4144"},
      {"light", "#D5D5D6", "#CDCDCE", "#C2C3C4", "#AEB1B5", "#141414", "#AFAFAF"},
  };
  for (const Case& c : cases) {
    const QVariantMap colours = effectiveColors("default", c.mode);
    EXPECT_EQ(colours.value("canvas"), c.canvas) << c.mode;
    EXPECT_EQ(colours.value("surface"), c.surface) << c.mode;
    EXPECT_EQ(colours.value("raised"), c.raised) << c.mode;
    EXPECT_EQ(colours.value("selectionSurface"), c.selection) << c.mode;
    EXPECT_EQ(colours.value("textPrimary"), c.textPrimary) << c.mode;
    EXPECT_EQ(sunkenSurfaceColorFor(c.mode, colours.value("canvas").toString()), c.sunken)
        << c.mode;
    EXPECT_EQ(colours.size(), 14);
  }
  EXPECT_EQ(effectiveColors("default", "dark").value("border"), "#74787E");
  EXPECT_EQ(effectiveColors("default", "dark").value("textSecondary"), "#AEB5BF");
  // Light mode darkens the corrected secondary text and border until they read.
  const QVariantMap light = effectiveColors("default", "light");
  const QList<QColor> surfaces{parseSkinColor(light.value("canvas").toString()),
                               parseSkinColor(light.value("surface").toString()),
                               parseSkinColor(light.value("raised").toString()),
                               parseSkinColor(light.value("selectionSurface").toString())};
  EXPECT_GE(minimumContrastRatio(parseSkinColor(light.value("textSecondary").toString()), surfaces),
            5.15);
  EXPECT_GE(minimumContrastRatio(parseSkinColor(light.value("border").toString()), surfaces), 3.05);
}

TEST(EffectiveSkinColors, DarkBlocksAndModeCorrection) {
  EXPECT_EQ(effectiveColors("fifties", "dark").value("canvas"), "#1A1815");
  EXPECT_EQ(effectiveColors("fifties", "light").value("canvas"), "#D6C9B2");
  EXPECT_EQ(effectiveColors("winamp", "dark").value("canvas"), "#05070D");
  EXPECT_EQ(effectiveColors("winamp", "light").value("canvas"), "#D9E2F3");
  // The accent setting wins over every preset and block.
  EXPECT_EQ(effectiveColors("winamp", "dark", {}, "#112233").value("accent"), "#112233");
  EXPECT_EQ(effectiveColors("unknown", "dark").value("canvas"), "#15171B");
}

TEST(EffectiveSkinColors, CustomPaletteTakesOnlyValidRoles) {
  const QVariantMap custom{{"surface", "oops"}, {"canvas", "#101010"}, {"notARole", "#FFFFFF"}};
  const QVariantMap colours = applySkinOverrides(
      resolveSkinColors(builtInThemePresets(), "default"), {}, custom, "custom", "dark", "#4F9BFF");
  EXPECT_EQ(colours.value("surface"), "#1B1D22");
  EXPECT_EQ(colours.value("canvas"), "#101010");
  EXPECT_FALSE(colours.contains("notARole"));
  // A custom skin never takes a preset's dark block.
  const QVariantMap dark{{"canvas", "#FFFFFF"}};
  EXPECT_EQ(applySkinOverrides(resolveSkinColors(builtInThemePresets(), "default"), dark, {},
                               "custom", "dark", "#4F9BFF")
                .value("canvas"),
            "#15171B");
}

TEST(EffectiveSkinColors, StatusKeysFollowTheirRoles) {
  const QVariantMap colours = effectiveColors("default", "dark");
  const QVariantMap status = statusColorsFor(colours);
  EXPECT_EQ(status.size(), 21);
  EXPECT_EQ(status.value("error"), colours.value("danger"));
  EXPECT_EQ(status.value("offline"), colours.value("textSecondary"));
  EXPECT_FALSE(statusColorsFor({}).value("next").isValid());
}

TEST(ThemeOverrideMaps, KeepOnlyNamedFiniteNumbersClamped) {
  const auto parse = [](const char* json, double bound) {
    return parseNumericOverrideMap(QJsonDocument::fromJson(json).object(), bound);
  };
  const QVariantMap effects =
      parse(R"({"light":{"intensity":0.5,"x":"3"},"9x":{"a":1},"empty":{"k":"s"},"flat":4})", 10);
  EXPECT_EQ(effects, (QVariantMap{{"light", QVariantMap{{"intensity", 0.5}}}}));
  const QVariantMap metrics =
      parse(R"({"JukeboxButton":{"radius":300,"minHeight":-4,"bad-name":2}})", 256);
  EXPECT_EQ(metrics,
            (QVariantMap{{"JukeboxButton", QVariantMap{{"radius", 256.0}, {"minHeight", 0.0}}}}));
}

TEST(InterfaceMetricClamps, HoldTheirRanges) {
  EXPECT_EQ(clampControlWidthScale(std::numeric_limits<double>::quiet_NaN()), 1.2);
  EXPECT_EQ(clampControlWidthScale(std::numeric_limits<double>::infinity()), 1.2);
  EXPECT_EQ(clampControlWidthScale(0.5), 0.75);
  EXPECT_EQ(clampControlWidthScale(2.5), 2.0);
  EXPECT_EQ(clampControlFontSize(9), 10);
  EXPECT_EQ(clampControlFontSize(33), 32);
  EXPECT_EQ(clampControlHeight(23), 24);
  EXPECT_EQ(clampControlHeight(73), 72);
}

}  // namespace
}  // namespace kolo::qtquick
