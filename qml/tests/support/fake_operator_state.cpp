#include "support/fake_operator_state.h"

#include "theme/skin_colors.h"
#include "theme/theme_catalogue.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace kolo::qmltest {

using kolo::qtquick::builtInThemePresets;

FakeOperatorState::FakeOperatorState(QObject* parent) : QQmlPropertyMap(this, parent) {
  reset();
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    set(QStringLiteral("focusedWindow"), QVariant::fromValue<QObject*>(window));
  });
}

void FakeOperatorState::set(const QString& key, const QVariant& value) { insert(key, value); }

QString FakeOperatorState::contrastColor(const QString& preferred, const QString& background,
                                         double minimum) const {
  return kolo::qtquick::contrastColor(preferred, background, minimum);
}

QString FakeOperatorState::surfaceTextColor(const QString& background) const {
  return kolo::qtquick::surfaceTextColor(background);
}

QVariantMap FakeOperatorState::themeDefinitionFor(const QString& preset) const {
  // A test may replace the catalogue's definition to feed a broken one.
  const QVariantMap replaced = value(QStringLiteral("themeDefinitionOverride")).toMap();
  if (!replaced.isEmpty()) return replaced;
  return builtInThemePresets().value(preset).toObject().toVariantMap();
}

void FakeOperatorState::flushControlSettings() { calls_.append(QStringLiteral("flushControlSettings")); }

void FakeOperatorState::showAboutDialog() {
  calls_.append(QStringLiteral("showAboutDialog"));
  set(QStringLiteral("aboutDialogVisible"), true);
}

void FakeOperatorState::hideAboutDialog() {
  calls_.append(QStringLiteral("hideAboutDialog"));
  set(QStringLiteral("aboutDialogVisible"), false);
}

void FakeOperatorState::applyTheme(const QString& presetId) {
  const QString mode = value(QStringLiteral("appearanceMode")).toString();
  const QVariantMap base = kolo::qtquick::resolveSkinColors(builtInThemePresets(), presetId);
  const QVariantMap dark = themeDefinitionFor(presetId).value(QStringLiteral("darkSkin")).toMap();
  const QString accent = base.value(QStringLiteral("accent")).toString();
  const QVariantMap skin = kolo::qtquick::applySkinOverrides(base, dark, {}, presetId, mode,
                                                             accent.isEmpty() ? QStringLiteral("#4F9BFF") : accent);
  const auto role = [&skin](const char* name, const char* fallback) {
    const QString value = skin.value(QLatin1String(name)).toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
  };
  const QString canvas = role("canvas", "#15171B");
  set(QStringLiteral("themePreset"), presetId);
  set(QStringLiteral("themeBasePreset"), presetId);
  set(QStringLiteral("canvasColor"), canvas);
  set(QStringLiteral("surfaceColor"), role("surface", "#1B1D22"));
  set(QStringLiteral("raisedColor"), role("raised", "#22252B"));
  set(QStringLiteral("selectionColor"), role("selectionSurface", "#252D3A"));
  set(QStringLiteral("borderColor"), role("border", "#363B44"));
  set(QStringLiteral("textPrimaryColor"), role("textPrimary", "#F4F5F7"));
  set(QStringLiteral("textSecondaryColor"), role("textSecondary", "#AEB5BF"));
  set(QStringLiteral("accentColor"), role("accent", "#4F9BFF"));
  set(QStringLiteral("sunkenSurfaceColor"),
      kolo::qtquick::sunkenSurfaceColorFor(mode, canvas));
  set(QStringLiteral("statusColors"), kolo::qtquick::statusColorsFor(skin));
}

void FakeOperatorState::reset() {
  calls_.clear();
  set(QStringLiteral("appearanceMode"), QStringLiteral("dark"));
  applyTheme(QStringLiteral("default"));
  set(QStringLiteral("chromeTrimColor"), QStringLiteral("#B8C2CC"));
  set(QStringLiteral("playbackGoColor"), QStringLiteral("#2FBF71"));
  set(QStringLiteral("chromeThickness"), 2.0);
  set(QStringLiteral("interfaceControlHeight"), 34);
  set(QStringLiteral("applicationFontSize"), 15);
  set(QStringLiteral("themeComponentMetrics"), QVariantMap());
  set(QStringLiteral("customSkinColors"), QVariantMap());
  set(QStringLiteral("themeDefinitionOverride"), QVariantMap());
  // Off by default so colour checks see the final colour at once.
  set(QStringLiteral("animationMode"), QStringLiteral("off"));
  set(QStringLiteral("aboutDialogVisible"), false);
  set(QStringLiteral("appVersion"), QStringLiteral("1.3.6"));
  set(QStringLiteral("appReleaseDate"), QStringLiteral("2026-10-13"));
  set(QStringLiteral("status"), QString());
  set(QStringLiteral("focusedWindow"), QVariant::fromValue<QObject*>(QGuiApplication::focusWindow()));
  QScreen* primary = QGuiApplication::primaryScreen();
  const QRect available = primary ? primary->availableGeometry() : QRect();
  set(QStringLiteral("dialogScreenX"), available.x());
  set(QStringLiteral("dialogScreenY"), available.y());
  set(QStringLiteral("dialogScreenWidth"), available.width());
  set(QStringLiteral("dialogScreenHeight"), available.height());
}

QStringList FakeOperatorState::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace kolo::qmltest
