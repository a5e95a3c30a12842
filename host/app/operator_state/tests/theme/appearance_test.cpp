// Theme editing on the operator state: what each operation stores, reports,
// writes and announces.
#include "operator_state/operator_state.h"
#include "settings/settings_fixture.h"
#include "theme_test_access.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <limits>

namespace kolo::qtquick {
namespace {

using AppearanceTest = SettingsTest;

TEST_F(AppearanceTest, ChoosingAPresetAppliesItsChromeAndAccentAndWritesThemAtOnce) {
  KoloQtQuickOperatorState state;
  QSignalSpy appearance(&state, &KoloQtQuickOperatorState::appearanceChanged);
  state.setThemeEffectValue("light", "intensity", 0.5);
  state.setSkinPreset("lcars");
  EXPECT_EQ(state.status(), "Theme set to lcars");
  EXPECT_EQ(state.chromePreset(), "starTrek");
  EXPECT_EQ(state.accentColor(), "#FFBB77");
  EXPECT_TRUE(state.themeEffects().isEmpty());
  EXPECT_EQ(state.canvasColor(), "#000000");
  EXPECT_EQ(storedValue("appearance/skinPreset"), "lcars");
  EXPECT_EQ(storedValue("appearance/chromePreset"), "starTrek");
  EXPECT_EQ(storedValue("appearance/accentColor"), "#FFBB77");
  EXPECT_GE(appearance.count(), 1);

  // Chrome outside the catalogues is taken as the preset gives it.
  state.setSkinPreset("knightRider");
  EXPECT_EQ(state.chromeTrim(), "red");
  EXPECT_EQ(state.chromeTrimColor(), state.accentColor());
  EXPECT_DOUBLE_EQ(state.chromeShading(), 0.82);

  state.setSkinPreset("no such preset");
  EXPECT_EQ(state.status(), "Theme set to default");
  EXPECT_EQ(state.skinPreset(), "default");
  EXPECT_EQ(state.themeDefinitionFor("custom"), state.themeDefinitionFor("default"));
}

TEST_F(AppearanceTest, CustomSkinStartsFromWhatIsOnScreen) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  state.setSkinPreset("ocean");
  state.setSkinPreset("custom");
  EXPECT_EQ(state.status(), "Theme set to custom");
  EXPECT_EQ(state.customSkinColors(), access.skinColors());
  EXPECT_EQ(state.themeBasePreset(), "ocean");
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  state.setSkinPreset("custom");
  EXPECT_EQ(changed.count(), 0);

  state.setCustomSkinColor("canvas", "red");
  EXPECT_EQ(state.status(), "Theme palette updated");
  EXPECT_EQ(state.customSkinColors().value("canvas"), "#071B23");
  state.setCustomSkinColor("accent", " #12ab34 ");
  EXPECT_EQ(state.accentColor(), "#12AB34");
  EXPECT_EQ(state.customSkinColors().value("accent"), "#12AB34");
  changed.clear();
  state.setCustomSkinColor("notARole", "#FFFFFF");
  EXPECT_EQ(changed.count(), 0);

  state.buildMonochromaticSkin();
  EXPECT_EQ(state.status(), "Monochromatic theme built");
  EXPECT_EQ(state.themeBasePreset(), "default");
  EXPECT_EQ(state.customSkinColors().value("canvas"), "#021506");
  state.resetCustomSkin();
  EXPECT_EQ(state.skinPreset(), "default");
  EXPECT_EQ(state.accentColor(), "#4F9BFF");
}

TEST_F(AppearanceTest, SettersNormaliseAndIgnoreUnchangedValues) {
  KoloQtQuickOperatorState state;
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  struct Step {
    const char* name;
    std::function<void()> apply;
    const char* status;
    int changedSignals;
  };
  const Step steps[] = {
      {"accent trimmed and upper-cased", [&] { state.setAccentColor(" #a1b2c3 "); },
       "Accent color updated", 1},
      {"same accent does nothing", [&] { state.setAccentColor("#A1B2C3"); }, "Accent color updated",
       0},
      {"colour name refused", [&] { state.setAccentColor("red"); }, "Accent color must be #RRGGBB",
       1},
      {"capital Dark is system", [&] { state.setAppearanceMode("Dark"); },
       "Accent color must be #RRGGBB", 0},
      {"dark", [&] { state.setAppearanceMode("dark"); }, "Appearance mode set to dark", 1},
      {"animation trimmed", [&] { state.setAnimationMode(" long "); },
       "Animation fade length set to long", 1},
      {"unknown animation", [&] { state.setAnimationMode("slow"); },
       "Animation fade length set to subtle", 1},
      {"chrome label Cassette", [&] { state.setChromePreset("eighties"); },
       "Animation fade length set to subtle", 1},
      {"unknown texture", [&] { state.setChromeTexture("velvet"); },
       "Animation fade length set to subtle", 0},
  };
  for (const Step& step : steps) {
    changed.clear();
    step.apply();
    EXPECT_EQ(state.status(), step.status) << step.name;
    EXPECT_EQ(changed.count(), step.changedSignals) << step.name;
  }
  EXPECT_EQ(state.accentColor(), "#A1B2C3");
  EXPECT_EQ(state.appearanceMode(), "dark");
  EXPECT_EQ(state.chromePreset(), "eighties");
  EXPECT_EQ(state.chromeTexture(), "automatic");
}

TEST_F(AppearanceTest, SliderValuesAreClampedAndSavedLaterWithoutChanged) {
  KoloQtQuickOperatorState state;
  QSignalSpy changed(&state, &KoloQtQuickOperatorState::changed);
  QSignalSpy appearance(&state, &KoloQtQuickOperatorState::appearanceChanged);
  state.setChromeThickness(0);
  EXPECT_DOUBLE_EQ(state.chromeThickness(), 1.0);
  state.setChromeThickness(7);
  EXPECT_DOUBLE_EQ(state.chromeThickness(), 5.0);
  state.setChromeShading(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(state.chromeShading(), 0.35);
  state.setChromeShading(0.3504);
  EXPECT_DOUBLE_EQ(state.chromeShading(), 0.35);
  state.setThemeEffectValue("light", "azimuth", 315);
  state.setThemeComponentMetric("JukeboxButton", "radius", -3);
  state.setThemeEffectValue("sparkle", "x", 1);
  state.setThemeComponentMetric("Jukebox Button", "radius", 1);
  EXPECT_EQ(state.themeEffects(), (QVariantMap{{"light", QVariantMap{{"azimuth", 10.0}}}}));
  EXPECT_EQ(state.themeComponentMetrics(),
            (QVariantMap{{"JukeboxButton", QVariantMap{{"radius", 0.0}}}}));
  EXPECT_EQ(state.status(), "Theme component metrics updated");
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(appearance.count(), 3);

  state.resetThemeMaterialOverrides();
  EXPECT_EQ(state.status(), "Theme material overrides reset");
  state.saveThemeEditorSettings();
  EXPECT_EQ(storedValue("appearance/chromeThickness").toDouble(), 5.0);
  changed.clear();
  state.resetThemeMaterialOverrides();
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(AppearanceTest, EffectiveColoursFeedTheRolePropertiesAndThePalette) {
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  EXPECT_EQ(state.canvasColor(), "#15171B");
  // The settings load already computed the effective colours.
  EXPECT_TRUE(state.statusColors().value("error").isValid());
  state.setAccentColor("#4F9BFF");
  state.setAppearanceMode("dark");
  EXPECT_EQ(state.borderColor(), "#74787E");
  EXPECT_EQ(state.sunkenSurfaceColor(), "#3F4144");
  EXPECT_EQ(state.statusColors().value("error"), access.skinColors().value("danger"));
  EXPECT_EQ(QGuiApplication::palette().color(QPalette::Window), QColor("#15171B"));
  EXPECT_EQ(QGuiApplication::palette().color(QPalette::Mid), QColor("#74787E"));
  EXPECT_EQ(state.contrastColor("#4F9BFF", "#FFFFFF"), "#3c76c2");
  EXPECT_EQ(state.surfaceTextColor("#777777"), "#000000");
  EXPECT_DOUBLE_EQ(state.contrastRatio("#000000", "#FFFFFF"), 21.0);
  EXPECT_EQ(state.themeTextColor("#F4F5F7"), "#f4f5f7");
  state.setAppearanceMode("light");
  EXPECT_EQ(state.canvasColor(), "#D5D5D6");
  EXPECT_EQ(state.sunkenSurfaceColor(), "#AFAFAF");
}

}  // namespace
}  // namespace kolo::qtquick
