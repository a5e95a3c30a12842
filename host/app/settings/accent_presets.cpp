#include "settings/accent_presets.h"

#include <QLatin1StringView>

#include <array>

namespace kolo::qtquick {
namespace {

struct AccentPreset {
  QLatin1StringView name;
  QLatin1StringView color;
};

constexpr std::array<AccentPreset, 7> accentPresets{{
    {QLatin1StringView("blue"), QLatin1StringView("#0A84FF")},
    {QLatin1StringView("green"), QLatin1StringView("#30D158")},
    {QLatin1StringView("pink"), QLatin1StringView("#FF375F")},
    {QLatin1StringView("orange"), QLatin1StringView("#FF9F0A")},
    {QLatin1StringView("purple"), QLatin1StringView("#BF5AF2")},
    {QLatin1StringView("silver"), QLatin1StringView("#A8B0BC")},
    {QLatin1StringView("teal"), QLatin1StringView("#40C8E0")},
}};

constexpr std::array<QLatin1StringView, 5> animationModes{
    QLatin1StringView("off"), QLatin1StringView("quick"), QLatin1StringView("subtle"),
    QLatin1StringView("standard"), QLatin1StringView("long")};

}  // namespace

QString accentPresetColor(const QString& name, const QString& fallback) {
  const QString trimmed = name.trimmed();
  for (const AccentPreset& preset : accentPresets) {
    if (trimmed == preset.name) return QString(preset.color);
  }
  return fallback;
}

QString accentPresetName(const QString& color) {
  const QString upper = color.toUpper();
  for (const AccentPreset& preset : accentPresets) {
    if (upper == preset.color) return QString(preset.name);
  }
  return QStringLiteral("blue");
}

QString normalizeAnimationMode(const QString& text) {
  const QString trimmed = text.trimmed();
  for (QLatin1StringView mode : animationModes) {
    if (trimmed == mode) return trimmed;
  }
  return QStringLiteral("subtle");
}

}  // namespace kolo::qtquick
