#include "support/fake_operator_state.h"

#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace kolo::qmltest {

using kolo::qtquick::builtInThemePresets;

FakeOperatorState::FakeOperatorState(QObject* parent) : QObject(parent) {
  reset();
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FakeOperatorState::setFocusedWindow);
}

void FakeOperatorState::setFocusedWindow(QObject* window) {
  focusedWindow = window;
  emit focusedWindowChanged();
}

QString FakeOperatorState::contrastColor(const QString& preferred, const QString& background,
                                         double minimum) const {
  return kolo::qtquick::contrastColor(preferred, background, minimum);
}

QString FakeOperatorState::surfaceTextColor(const QString& background) const {
  return kolo::qtquick::surfaceTextColor(background);
}

QString FakeOperatorState::themeTextColor(const QString& preferred) const {
  return contrastColor(preferred, surfaceColor);
}

QVariantMap FakeOperatorState::themeDefinitionFor(const QString& preset) const {
  if (!themeDefinitionOverride.isEmpty()) return themeDefinitionOverride;
  return builtInThemePresets().value(preset).toObject().toVariantMap();
}

QStringList FakeOperatorState::themePresetOptions() const { return kolo::qtquick::themePresetIds(); }

QVariantList FakeOperatorState::chromeTextureOptions() const {
  return kolo::qtquick::chromeTextureOptionRows();
}

QVariantList FakeOperatorState::chromeTrimOptions() const { return kolo::qtquick::chromeTrimOptionRows(); }

void FakeOperatorState::flushControlSettings() { calls_.append(QStringLiteral("flushControlSettings")); }

void FakeOperatorState::setCustomSkinColor(const QString& token, const QString& value) {
  calls_.append(QStringLiteral("setCustomSkinColor(%1,%2)").arg(token, value));
}

void FakeOperatorState::buildMonochromaticSkin() { calls_.append(QStringLiteral("buildMonochromaticSkin")); }

void FakeOperatorState::resetCustomSkin() { calls_.append(QStringLiteral("resetCustomSkin")); }

void FakeOperatorState::setThemeComponentMetric(const QString& component, const QString& key, double value) {
  calls_.append(QStringLiteral("setThemeComponentMetric(%1,%2,%3)").arg(component, key).arg(value));
}

void FakeOperatorState::setThemeEffectValue(const QString& group, const QString& key, double value) {
  calls_.append(QStringLiteral("setThemeEffectValue(%1,%2,%3)").arg(group, key).arg(value));
}

void FakeOperatorState::resetThemeMaterialOverrides() {
  calls_.append(QStringLiteral("resetThemeMaterialOverrides"));
}

void FakeOperatorState::saveThemeEditorSettings() { calls_.append(QStringLiteral("saveThemeEditorSettings")); }

void FakeOperatorState::importClassicWinampSkin(const QUrl& url) {
  calls_.append(QStringLiteral("importClassicWinampSkin(%1)").arg(url.toString()));
}

void FakeOperatorState::showAboutDialog() {
  calls_.append(QStringLiteral("showAboutDialog"));
  aboutDialogVisible = true;
  emit changed();
}

void FakeOperatorState::hideAboutDialog() {
  calls_.append(QStringLiteral("hideAboutDialog"));
  aboutDialogVisible = false;
  emit changed();
}

void FakeOperatorState::setThemeColours(const QString& presetId) {
  const QVariantMap base = kolo::qtquick::resolveSkinColors(builtInThemePresets(), presetId);
  const QVariantMap dark = themeDefinitionFor(presetId).value(QStringLiteral("darkSkin")).toMap();
  const QString presetAccent = base.value(QStringLiteral("accent")).toString();
  const QVariantMap skin = kolo::qtquick::applySkinOverrides(
      base, dark, {}, presetId, appearanceMode, presetAccent.isEmpty() ? QStringLiteral("#4F9BFF") : presetAccent);
  const auto role = [&skin](const char* name, const char* fallback) {
    const QString value = skin.value(QLatin1String(name)).toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
  };
  themePreset = presetId;
  themeBasePreset = presetId;
  canvasColor = role("canvas", "#15171B");
  surfaceColor = role("surface", "#1B1D22");
  raisedColor = role("raised", "#22252B");
  selectionColor = role("selectionSurface", "#252D3A");
  borderColor = role("border", "#363B44");
  textPrimaryColor = role("textPrimary", "#F4F5F7");
  textSecondaryColor = role("textSecondary", "#AEB5BF");
  accentColor = role("accent", "#4F9BFF");
  sunkenSurfaceColor = kolo::qtquick::sunkenSurfaceColorFor(appearanceMode, canvasColor);
  statusColors = kolo::qtquick::statusColorsFor(skin);
}

void FakeOperatorState::applyTheme(const QString& presetId) {
  setThemeColours(presetId);
  emit appearanceChanged();
}

void FakeOperatorState::reset() {
  calls_.clear();
  appearanceMode = QStringLiteral("dark");
  themeDefinitionOverride.clear();
  setThemeColours(QStringLiteral("default"));
  chromeTrimColor = QStringLiteral("#B8C2CC");
  playbackGoColor = QStringLiteral("#2FBF71");
  chromeThickness = 2;
  chromeShading = 0;
  chromeTrim = QStringLiteral("automatic");
  chromeTexture = QStringLiteral("automatic");
  themeEffects.clear();
  interfaceControlHeight = 34;
  interfaceCompactControlFontSize = 12;
  applicationFontSize = 15;
  themeComponentMetrics.clear();
  customSkinColors.clear();
  // Off by default so colour checks see the final colour at once.
  animationMode = QStringLiteral("off");
  aboutDialogVisible = false;
  focusedWindow = QGuiApplication::focusWindow();
  QScreen* primary = QGuiApplication::primaryScreen();
  const QRect available = primary ? primary->availableGeometry() : QRect();
  dialogScreenX = available.x();
  dialogScreenY = available.y();
  dialogScreenWidth = available.width();
  dialogScreenHeight = available.height();
  emit appearanceChanged();
  emit changed();
  emit focusedWindowChanged();
}

QStringList FakeOperatorState::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace kolo::qmltest
