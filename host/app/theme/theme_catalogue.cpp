#include "theme/theme_catalogue.h"

#include "settings/store_value_rules.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

QJsonObject builtInThemePresets() {
  return {{QStringLiteral("default"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Default")}}}};
}

QStringList themePresetIds() { return {QStringLiteral("default"), QStringLiteral("custom")}; }

QStringList chromePresetIds() {
  return {"system", "fifties", "starTrek", "aqua", "eighties", "anime",
          "matrix", "cassette", "windowsXP", "midnight", "graphite"};
}

QStringList chromeTrimIds() { return {"automatic", "chrome", "cream", "gold", "turquoise", "cherry"}; }

QStringList chromeTextureIds() {
  return {"automatic",    "none",         "softGloss",  "enamel",   "pinstripe",
          "midnightMist", "graphiteDust", "micaNoise",  "brushedMetal", "neonGrain",
          "celGloss",     "phosphorLines", "cassetteGrooves", "distressed"};
}

int clampControlFontSize(int value) { return std::clamp(value, 10, 32); }

int clampControlHeight(int value) { return std::clamp(value, 24, 72); }

double clampControlWidthScale(double value) {
  if (!std::isfinite(value)) return 1.2;
  return std::clamp(value, 0.75, 2.0);
}

QString normalizeHexColor(const QString& value, const QString& fallback) {
  return colorRule(value, fallback);
}

QVariantMap parseNumericOverrideMap(const QJsonObject& groups, double maximum) {
  QVariantMap result;
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    if (!group.value().isObject()) continue;
    QVariantMap values;
    const QJsonObject members = group.value().toObject();
    for (auto member = members.begin(); member != members.end(); ++member) {
      const double number = member.value().toDouble(std::nan(""));
      if (member.value().isDouble() && std::isfinite(number)) {
        values.insert(member.key(), std::clamp(number, 0.0, maximum));
      }
    }
    result.insert(group.key(), values);
  }
  return result;
}

}  // namespace kolo::qtquick
