// The appearance section of the portable settings document.
#include "portable_settings/portable_appearance.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

const AppearanceChoices choices{{"default", "custom"},
                                {"default", "custom"},
                                {"system", "aqua"},
                                {"automatic", "gold"},
                                {"automatic", "none"},
                                {{"canvas", "#111111"}, {"accent", "#222222"}}};

AppearanceSettings appearanceFrom(const char* json, const AppearanceSettings& current = {}) {
  return readPortableAppearanceSettings(QJsonDocument::fromJson(json).object(), current, choices);
}

TEST(PortableAppearance, TextsAccentAndIds) {
  AppearanceSettings current;
  current.chromePreset = QStringLiteral("retired");
  current.themeEffects = {{QStringLiteral("glow"), QVariantMap{{QStringLiteral("size"), 2.0}}}};
  struct Case {
    const char* json;
    const char* mode;
    const char* accent;
    const char* chrome;
    bool effectsKept;
  };
  const Case cases[] = {
      {"{}", "system", "#3f8cff", "system", true},
      {R"({"theme":"dark","accentColor":" #a0b0c0 ","chromePreset":"aqua"})", "dark", "#A0B0C0", "aqua", true},
      {R"({"theme":"Dark","skin":{"accent":"#010203"},"themeEffects":5})", "system", "#010203", "system", false},
      {R"({"accentColor":"","accent":"nope"})", "system", "#3f8cff", "system", true},
  };
  for (const Case& c : cases) {
    const AppearanceSettings read = appearanceFrom(c.json, current);
    EXPECT_EQ(read.appearanceMode, QLatin1String(c.mode)) << c.json;
    EXPECT_EQ(read.accentColor, QLatin1String(c.accent)) << c.json;
    EXPECT_EQ(read.chromePreset, QLatin1String(c.chrome)) << c.json;
    EXPECT_EQ(!read.themeEffects.isEmpty(), c.effectsKept) << c.json;
  }
}

TEST(PortableAppearance, CustomSkinTakesOnlyTheRolesGiven) {
  const AppearanceSettings custom = appearanceFrom(R"({"skinPreset":"custom","skin":{"canvas":"#abcdef","bogus":"#000000"}})");
  EXPECT_EQ(custom.customSkinColors, (QVariantMap{{QStringLiteral("canvas"), QStringLiteral("#ABCDEF")}}));
  const AppearanceSettings preset = appearanceFrom(R"({"skinPreset":"default","skin":{"canvas":"#abcdef"}})");
  EXPECT_EQ(preset.customSkinColors, choices.defaultSkinColors);
}

TEST(PortableAppearance, WrittenSectionReadsBack) {
  AppearanceSettings settings;
  settings.appearanceMode = QStringLiteral("light");
  settings.animationMode = QStringLiteral("quick");
  settings.accentColor = QStringLiteral("#123456");
  settings.skinPreset = QStringLiteral("custom");
  settings.customSkinColors = {{QStringLiteral("canvas"), QStringLiteral("#ABCDEF")}};
  settings.chromeTrim = QStringLiteral("gold");
  settings.chromeShading = 0.75;
  const QJsonObject section = appearanceSettingsToJson(settings);
  EXPECT_EQ(section.value("skin").toObject().value("accent").toString(), QStringLiteral("#123456"));
  const AppearanceSettings reread = readPortableAppearanceSettings(section, AppearanceSettings{}, choices);
  EXPECT_EQ(reread.appearanceMode, settings.appearanceMode);
  EXPECT_EQ(reread.animationMode, settings.animationMode);
  EXPECT_EQ(reread.accentColor, settings.accentColor);
  EXPECT_EQ(reread.chromeTrim, settings.chromeTrim);
  EXPECT_DOUBLE_EQ(reread.chromeShading, settings.chromeShading);
  EXPECT_EQ(reread.customSkinColors.value("canvas"), QStringLiteral("#ABCDEF"));
}

}  // namespace
}  // namespace kolo::qtquick
