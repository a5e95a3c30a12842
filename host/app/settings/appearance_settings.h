// The profile name and appearance section of the settings store.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolo::qtquick {

// Fields are named after the operator state property each one backs.
struct AppearanceSettings {
  QString profileName = QStringLiteral("Default");
  QString appearanceMode = QStringLiteral("system");
  QString animationMode = QStringLiteral("subtle");
  QString accentColor = QStringLiteral("#3f8cff");
  QString skinPreset = QStringLiteral("default");
  QString themeBasePreset = QStringLiteral("default");
  QVariantMap customSkinColors;
  QString chromePreset = QStringLiteral("system");
  QString chromeTrim = QStringLiteral("automatic");
  QString chromeTexture = QStringLiteral("automatic");
  double chromeThickness = 1.0;
  double chromeShading = 0.35;
  QVariantMap themeEffects;
  QVariantMap themeComponentMetrics;
};

// The theme library's id lists and the colours of the built-in skin "default".
struct AppearanceChoices {
  QStringList basePresetIds;
  QStringList skinPresetIds;
  QStringList chromePresetIds;
  QStringList chromeTrimIds;
  QStringList chromeTextureIds;
  QVariantMap defaultSkinColors;
};

AppearanceSettings readAppearanceSettings(const QSettings& store, const AppearanceSettings& current,
                                          const AppearanceChoices& choices);
void writeAppearanceSettings(QSettings& store, const AppearanceSettings& settings);

// Trimmed, cut to 80 units, "Default" when empty.
QString normalizeProfileName(const QString& text);

}  // namespace kolo::qtquick
