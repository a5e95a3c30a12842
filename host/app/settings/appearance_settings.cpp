#include "settings/appearance_settings.h"

#include "settings/accent_presets.h"
#include "settings/setting_if_changed.h"
#include "settings/store_value_rules.h"

namespace kolo::qtquick {
namespace {

const QString profileNameKey = QStringLiteral("profile/name");
const QString modeKey = QStringLiteral("appearance/mode");
const QString animationModeKey = QStringLiteral("appearance/animationMode");
const QString accentColorKey = QStringLiteral("appearance/accentColor");
const QString skinPresetKey = QStringLiteral("appearance/skinPreset");
const QString themeBasePresetKey = QStringLiteral("appearance/themeBasePreset");
const QString customSkinColorsKey = QStringLiteral("appearance/customSkinColors");
const QString chromePresetKey = QStringLiteral("appearance/chromePreset");
const QString chromeTrimKey = QStringLiteral("appearance/chromeTrim");
const QString chromeTextureKey = QStringLiteral("appearance/chromeTexture");
const QString chromeThicknessKey = QStringLiteral("appearance/chromeThickness");
const QString chromeShadingKey = QStringLiteral("appearance/chromeShading");
const QString themeEffectsKey = QStringLiteral("appearance/themeEffects");
const QString themeComponentMetricsKey = QStringLiteral("appearance/themeComponentMetrics");

QString oneOf(const QString& text, const QStringList& ids, const QString& fallback) {
  return ids.contains(text) ? text : fallback;
}

// A plain clamp; a stored "nan" keeps the current value rather than reaching
// the chrome painter.
double clampedReal(const QSettings& store, const QString& key, double current, double lo, double hi) {
  return finiteClamp(store.value(key, current).toDouble(), lo, hi, current);
}

}  // namespace

QString normalizeProfileName(const QString& text) {
  const QString name = cutToUnits(text.trimmed(), 80);
  return name.isEmpty() ? QStringLiteral("Default") : name;
}

AppearanceSettings readAppearanceSettings(const QSettings& store, const AppearanceSettings& current,
                                          const AppearanceChoices& choices) {
  AppearanceSettings read = current;
  read.profileName = normalizeProfileName(store.value(profileNameKey, current.profileName).toString());

  const QString mode = store.value(modeKey, current.appearanceMode).toString();
  read.appearanceMode = (mode == QLatin1String("light") || mode == QLatin1String("dark")) ? mode : QStringLiteral("system");

  read.animationMode = normalizeAnimationMode(store.value(animationModeKey, current.animationMode).toString());

  const QString accent = store.value(accentColorKey, current.accentColor).toString().trimmed();
  if (isHexColorText(accent)) read.accentColor = accent.toUpper();

  read.skinPreset = oneOf(store.value(skinPresetKey, current.skinPreset).toString(), choices.skinPresetIds,
                          QStringLiteral("default"));
  read.themeBasePreset = oneOf(store.value(themeBasePresetKey, QStringLiteral("default")).toString(),
                               choices.basePresetIds, QStringLiteral("default"));
  read.customSkinColors = store.contains(customSkinColorsKey) ? store.value(customSkinColorsKey).toMap()
                                                              : choices.defaultSkinColors;
  read.chromePreset = oneOf(store.value(chromePresetKey, current.chromePreset).toString(), choices.chromePresetIds,
                            QStringLiteral("system"));
  read.chromeTrim = oneOf(store.value(chromeTrimKey, current.chromeTrim).toString(), choices.chromeTrimIds,
                          QStringLiteral("automatic"));
  read.chromeTexture = oneOf(store.value(chromeTextureKey, current.chromeTexture).toString(),
                             choices.chromeTextureIds, QStringLiteral("automatic"));
  read.chromeThickness = clampedReal(store, chromeThicknessKey, current.chromeThickness, 1.0, 5.0);
  read.chromeShading = clampedReal(store, chromeShadingKey, current.chromeShading, 0.0, 1.0);
  read.themeEffects = store.value(themeEffectsKey, current.themeEffects).toMap();
  read.themeComponentMetrics = store.value(themeComponentMetricsKey, current.themeComponentMetrics).toMap();
  return read;
}

void writeAppearanceSettings(QSettings& store, const AppearanceSettings& settings) {
  setSettingIfChanged(store, profileNameKey, settings.profileName);
  setSettingIfChanged(store, modeKey, settings.appearanceMode);
  setSettingIfChanged(store, animationModeKey, normalizeAnimationMode(settings.animationMode));
  setSettingIfChanged(store, accentColorKey, settings.accentColor);
  setSettingIfChanged(store, skinPresetKey, settings.skinPreset);
  setSettingIfChanged(store, themeBasePresetKey, settings.themeBasePreset);
  setSettingIfChanged(store, customSkinColorsKey, settings.customSkinColors);
  setSettingIfChanged(store, chromePresetKey, settings.chromePreset);
  setSettingIfChanged(store, chromeTrimKey, settings.chromeTrim);
  setSettingIfChanged(store, chromeTextureKey, settings.chromeTexture);
  setSettingIfChanged(store, chromeThicknessKey, settings.chromeThickness);
  setSettingIfChanged(store, chromeShadingKey, settings.chromeShading);
  setSettingIfChanged(store, themeEffectsKey, settings.themeEffects);
  setSettingIfChanged(store, themeComponentMetricsKey, settings.themeComponentMetrics);
}

}  // namespace kolo::qtquick
