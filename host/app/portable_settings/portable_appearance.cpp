#include "portable_settings/portable_appearance.h"

#include "portable_settings/portable_values.h"

#include "settings/accent_presets.h"
#include "settings/store_value_rules.h"
#include "theme/theme_catalogue.h"

#include <QJsonValue>

#include <algorithm>
#include <array>

namespace kolo::qtquick {
namespace {

constexpr std::array<QLatin1StringView, 11> skinRoles{
    QLatin1StringView("canvas"),        QLatin1StringView("surface"),      QLatin1StringView("raised"),
    QLatin1StringView("selectionSurface"), QLatin1StringView("border"),    QLatin1StringView("textPrimary"),
    QLatin1StringView("textSecondary"), QLatin1StringView("accent"),       QLatin1StringView("geometryPin"),
    QLatin1StringView("geometryCurve"), QLatin1StringView("geometryFill")};

QString text(const QJsonObject& section, QLatin1StringView key, const QString& current) {
  const QJsonValue value = section.value(key);
  return value.isString() ? value.toString() : current;
}

// The value, the current one included, must be a known id.
QString knownId(const QJsonObject& section, QLatin1StringView key, const QString& current, const QStringList& ids,
                const QString& fallback) {
  const QString id = text(section, key, current);
  return ids.contains(id) ? id : fallback;
}

QString accentColor(const QJsonObject& section, const QString& current) {
  const QJsonValue accent = section.value(QLatin1StringView("accentColor"));
  if (accent.isString() && !accent.toString().isEmpty()) return colorRule(accent.toString(), current);
  const QJsonValue skinAccent = section.value(QLatin1StringView("skin")).toObject().value(QLatin1StringView("accent"));
  if (skinAccent.isString()) return colorRule(skinAccent.toString(), current);
  return accentPresetColor(section.value(QLatin1StringView("accent")).toString(), current);
}

QVariantMap skinColors(const QJsonObject& section, const QString& skinPreset, const QVariantMap& base) {
  if (skinPreset != QLatin1String("custom")) return base;
  const QJsonObject skin = section.value(QLatin1StringView("skin")).toObject();
  QVariantMap taken;
  for (QLatin1StringView role : skinRoles) {
    const QJsonValue value = skin.value(role);
    if (value.isString()) taken.insert(QString(role), colorRule(value.toString(), base.value(QString(role)).toString()));
  }
  return taken.isEmpty() ? base : taken;
}

}  // namespace

AppearanceChoices catalogueAppearanceChoices() {
  AppearanceChoices choices;
  choices.basePresetIds = themePresetIds();
  choices.skinPresetIds = themePresetIds();
  choices.chromePresetIds = chromePresetIds();
  choices.chromeTrimIds = chromeTrimIds();
  choices.chromeTextureIds = chromeTextureIds();
  return choices;
}

AppearanceSettings readPortableAppearanceSettings(const QJsonObject& appearance, const AppearanceSettings& current,
                                                  const AppearanceChoices& choices) {
  AppearanceSettings read = current;
  const QString mode = text(appearance, QLatin1StringView("theme"), QString());
  if (mode == QLatin1String("system") || mode == QLatin1String("light") || mode == QLatin1String("dark")) {
    read.appearanceMode = mode;
  }
  const QJsonValue animation = appearance.value(QLatin1StringView("animationMode"));
  if (animation.isString()) read.animationMode = normalizeAnimationMode(animation.toString());
  read.accentColor = accentColor(appearance, current.accentColor);
  read.skinPreset = knownId(appearance, QLatin1StringView("skinPreset"), current.skinPreset, choices.skinPresetIds,
                            QStringLiteral("default"));
  read.themeBasePreset = knownId(appearance, QLatin1StringView("themeBasePreset"), current.themeBasePreset,
                                 choices.basePresetIds, QStringLiteral("default"));
  read.chromePreset = knownId(appearance, QLatin1StringView("chromePreset"), current.chromePreset,
                              choices.chromePresetIds, QStringLiteral("system"));
  read.chromeTrim = knownId(appearance, QLatin1StringView("chromeTrim"), current.chromeTrim, choices.chromeTrimIds,
                            QStringLiteral("automatic"));
  read.chromeTexture = knownId(appearance, QLatin1StringView("chromeTexture"), current.chromeTexture,
                               choices.chromeTextureIds, QStringLiteral("automatic"));
  if (const auto thickness = portableNumber(appearance, QLatin1StringView("chromeThickness"))) {
    read.chromeThickness = std::clamp(*thickness, 1.0, 5.0);
  }
  if (const auto shading = portableNumber(appearance, QLatin1StringView("chromeShading"))) {
    read.chromeShading = std::clamp(*shading, 0.0, 1.0);
  }
  // Present at all, these replace the maps, even with nothing usable.
  if (appearance.contains(QLatin1StringView("themeEffects"))) {
    read.themeEffects = parseNumericOverrideMap(appearance.value(QLatin1StringView("themeEffects")).toObject(), 10);
  }
  if (appearance.contains(QLatin1StringView("themeComponentMetrics"))) {
    read.themeComponentMetrics =
        parseNumericOverrideMap(appearance.value(QLatin1StringView("themeComponentMetrics")).toObject(), 256);
  }
  read.customSkinColors = skinColors(appearance, read.skinPreset, choices.defaultSkinColors);
  return read;
}

QJsonObject appearanceSettingsToJson(const AppearanceSettings& settings) {
  QJsonObject skin;
  for (auto colour = settings.customSkinColors.cbegin(); colour != settings.customSkinColors.cend(); ++colour) {
    if (colour.value().canConvert<QString>()) skin.insert(colour.key(), colour.value().toString());
  }
  if (!skin.contains(QLatin1StringView("accent"))) skin.insert(QStringLiteral("accent"), settings.accentColor);
  return {{QStringLiteral("theme"), settings.appearanceMode},
          {QStringLiteral("animationMode"), settings.animationMode},
          {QStringLiteral("accentColor"), settings.accentColor},
          {QStringLiteral("accent"), accentPresetName(settings.accentColor)},
          {QStringLiteral("skinPreset"), settings.skinPreset},
          {QStringLiteral("themeBasePreset"), settings.themeBasePreset},
          {QStringLiteral("chromePreset"), settings.chromePreset},
          {QStringLiteral("chromeTrim"), settings.chromeTrim},
          {QStringLiteral("chromeTexture"), settings.chromeTexture},
          {QStringLiteral("chromeThickness"), settings.chromeThickness},
          {QStringLiteral("chromeShading"), settings.chromeShading},
          {QStringLiteral("themeEffects"), QJsonObject::fromVariantMap(settings.themeEffects)},
          {QStringLiteral("themeComponentMetrics"), QJsonObject::fromVariantMap(settings.themeComponentMetrics)},
          {QStringLiteral("skin"), skin}};
}

}  // namespace kolo::qtquick
