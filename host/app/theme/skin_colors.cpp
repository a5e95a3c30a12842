#include "theme/skin_colors.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {
namespace {

struct RoleRow {
  const char* role;
  const char* fallback;
};

constexpr std::array<RoleRow, 14> roleRows{{{"canvas", "#15171B"},
                                            {"surface", "#1B1D22"},
                                            {"raised", "#23262D"},
                                            {"selectionSurface", "#252D3A"},
                                            {"border", "#363B44"},
                                            {"textPrimary", "#F4F5F7"},
                                            {"textSecondary", "#AEB5BF"},
                                            {"accent", ""},
                                            {"success", ""},
                                            {"warning", ""},
                                            {"danger", ""},
                                            {"geometryPin", ""},
                                            {"geometryCurve", ""},
                                            {"geometryFill", ""}}};

constexpr std::array<std::pair<const char*, const char*>, 21> statusRoles{
    {{"success", "success"},
     {"warning", "warning"},
     {"error", "danger"},
     {"away", "warning"},
     {"ready", "success"},
     {"live", "success"},
     {"paused", "warning"},
     {"skipped", "textSecondary"},
     {"offline", "textSecondary"},
     {"next", "accent"},
     {"info", "accent"},
     {"sessionSingers", "accent"},
     {"sessionSongsPlayed", "success"},
     {"sessionStart", "accent"},
     {"sessionEnd", "textSecondary"},
     {"sessionLive", "success"},
     {"sessionSearch", "warning"},
     {"auditAdded", "accent"},
     {"auditLoaded", "accent"},
     {"auditQueued", "warning"},
     {"auditRecorded", "success"}}};

double channelLuminance(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QString role(const QVariantMap& colours, const char* name) {
  return colours.value(QLatin1String(name)).toString();
}

QList<QColor> readabilityBackgrounds(const QVariantMap& colours) {
  return {parseSkinColor(role(colours, "canvas")), parseSkinColor(role(colours, "surface")),
          parseSkinColor(role(colours, "raised")),
          parseSkinColor(role(colours, "selectionSurface"))};
}

}  // namespace

const QStringList& skinColorRoles() {
  static const QStringList roles = [] {
    QStringList list;
    for (const RoleRow& row : roleRows) list.append(QLatin1String(row.role));
    return list;
  }();
  return roles;
}

QString skinRoleFallback(const QString& name) {
  for (const RoleRow& row : roleRows) {
    if (name == QLatin1String(row.role)) return QLatin1String(row.fallback);
  }
  return {};
}

bool isHexColorText(const QString& trimmed) {
  static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
  return pattern.match(trimmed).hasMatch();
}

QString normalizeHexColor(const QString& value, const QString& fallback) {
  const QString trimmed = value.trimmed();
  return isHexColorText(trimmed) ? trimmed.toUpper() : fallback.toUpper();
}

QColor parseSkinColor(const QString& text) {
  const QColor color = QColor::fromString(text);
  return color.isValid() ? color : QColor(0, 0, 0);
}

QString hexColorName(const QColor& color) { return color.name(QColor::HexRgb).toUpper(); }

QString mixHexColors(const QString& first, const QString& second, double factor) {
  const double t = std::clamp(std::isfinite(factor) ? factor : 0.5, 0.0, 1.0);
  const QColor a = parseSkinColor(first);
  const QColor b = parseSkinColor(second);
  const auto mix = [t](int from, int to) {
    return std::clamp(static_cast<int>(std::round(from + (to - from) * t)), 0, 255);
  };
  return hexColorName(
      QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())));
}

double relativeLuminance(const QColor& color) {
  return 0.2126 * channelLuminance(color.redF()) + 0.7152 * channelLuminance(color.greenF()) +
         0.0722 * channelLuminance(color.blueF());
}

double colorContrastRatio(const QColor& first, const QColor& second) {
  const double a = relativeLuminance(first);
  const double b = relativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double minimumContrastRatio(const QColor& color, const QList<QColor>& backgrounds) {
  double lowest = 21.0;
  for (const QColor& background : backgrounds)
    lowest = std::min(lowest, colorContrastRatio(color, background));
  return lowest;
}

QColor ensureContrast(const QColor& preferred, const QList<QColor>& backgrounds, double minimum) {
  double bestRatio = minimumContrastRatio(preferred, backgrounds);
  if (bestRatio >= minimum) return preferred;
  QColor best = preferred;
  const double r = preferred.redF(), g = preferred.greenF(), b = preferred.blueF();
  for (int step = 1; step <= 100; ++step) {
    const double t = step / 100.0;
    for (const double pole : {0.0, 1.0}) {
      const QColor candidate = QColor::fromRgbF(static_cast<float>(r + (pole - r) * t),
                                                static_cast<float>(g + (pole - g) * t),
                                                static_cast<float>(b + (pole - b) * t), 1.0f);
      const double ratio = minimumContrastRatio(candidate, backgrounds);
      if (ratio >= minimum) return candidate;
      if (ratio > bestRatio) {
        best = candidate;
        bestRatio = ratio;
      }
    }
  }
  return best;
}

QString mostVividColor(const QStringList& colours, const QString& fallback) {
  QString chosen = fallback;
  double bestScore = -std::numeric_limits<double>::infinity();
  for (const QString& text : colours) {
    const QColor color = parseSkinColor(text);
    const double score = 2.0 * color.hslSaturationF() - std::abs(color.lightnessF() - 0.48);
    if (score > bestScore) {
      bestScore = score;
      chosen = text;
    }
  }
  return chosen;
}

QString surfaceTextColor(const QString& background) {
  const QColor fill = parseSkinColor(background);
  return colorContrastRatio(Qt::black, fill) >= colorContrastRatio(Qt::white, fill)
             ? QStringLiteral("#000000")
             : QStringLiteral("#FFFFFF");
}

QString contrastColor(const QString& preferred, const QString& background, double minimum) {
  // NaN must not slip past the clamp.
  const double bound = std::isnan(minimum) ? 1.0 : std::clamp(minimum, 1.0, 21.0);
  return ensureContrast(parseSkinColor(preferred), {parseSkinColor(background)}, bound)
      .name(QColor::HexRgb);
}

QVariantMap resolveSkinColors(const QJsonObject& catalogue, const QString& presetId) {
  const QString id = catalogue.contains(presetId) ? presetId : QStringLiteral("default");
  const QJsonObject skin = catalogue.value(id).toObject().value(QStringLiteral("skin")).toObject();
  QVariantMap colours;
  for (const QString& name : skinColorRoles()) colours.insert(name, skin.value(name).toString());
  return colours;
}

QVariantMap applySkinOverrides(QVariantMap colours, const QVariantMap& dark,
                               const QVariantMap& custom, const QString& skinPresetId,
                               const QString& mode, const QString& accent) {
  const bool isCustom = skinPresetId == QLatin1String("custom");
  const auto overlay = [&colours](const QVariantMap& entries) {
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
      if (colours.contains(entry.key())) {
        colours[entry.key()] =
            normalizeHexColor(entry.value().toString(), colours.value(entry.key()).toString());
      }
    }
  };
  if (!isCustom && mode == QLatin1String("dark")) overlay(dark);
  if (isCustom) overlay(custom);
  colours[QStringLiteral("accent")] = accent;

  const double lightness = parseSkinColor(role(colours, "canvas")).lightnessF();
  struct Correction {
    const char* target;
    double borderFactor;
    const char* text;
    const char* secondary;
  };
  std::optional<Correction> correction;
  if (mode == QLatin1String("light") && lightness < 0.5) {
    correction = Correction{"#EFEFEF", 0.42, "#141414", "#51565D"};
  } else if (mode == QLatin1String("dark") && lightness > 0.58) {
    correction = Correction{"#000000", 0.48, "#F4F6FA", "#AEB7C5"};
  }
  if (correction) {
    const QString target = QLatin1String(correction->target);
    const auto mixRole = [&](const char* name, double factor) {
      colours[QLatin1String(name)] = mixHexColors(role(colours, name), target, factor);
    };
    mixRole("canvas", 0.88);
    mixRole("surface", 0.84);
    mixRole("raised", 0.78);
    mixRole("selectionSurface", 0.68);
    mixRole("border", correction->borderFactor);
    colours[QStringLiteral("textPrimary")] = QLatin1String(correction->text);
    colours[QStringLiteral("textSecondary")] = QLatin1String(correction->secondary);
  }
  return enforceSkinReadability(colours);
}

QVariantMap enforceSkinReadability(QVariantMap colours) {
  const QList<QColor> backgrounds = readabilityBackgrounds(colours);
  for (const auto& [name, minimum] :
       {std::pair{"textPrimary", 5.15}, {"textSecondary", 5.15}, {"border", 3.05}}) {
    const QColor readable =
        ensureContrast(parseSkinColor(role(colours, name)), backgrounds, minimum);
    colours[QLatin1String(name)] = hexColorName(readable);
  }
  return colours;
}

QVariantMap buildMonochromaticSkinColors(const QString& accent) {
  const QString a = normalizeHexColor(accent, QStringLiteral("#4F9BFF"));
  const QString black = QStringLiteral("#000000");
  const QString gray = QStringLiteral("#6B7280");
  const QString white = QStringLiteral("#FFFFFF");
  return {{QStringLiteral("canvas"), mixHexColors(a, black, 0.88)},
          {QStringLiteral("surface"), mixHexColors(a, black, 0.78)},
          {QStringLiteral("raised"), mixHexColors(a, black, 0.68)},
          {QStringLiteral("selectionSurface"), mixHexColors(a, gray, 0.28)},
          {QStringLiteral("border"), mixHexColors(a, gray, 0.46)},
          {QStringLiteral("textPrimary"), mixHexColors(a, white, 0.84)},
          {QStringLiteral("textSecondary"), mixHexColors(a, white, 0.56)},
          {QStringLiteral("accent"), a},
          {QStringLiteral("geometryPin"), mixHexColors(a, white, 0.82)},
          {QStringLiteral("geometryCurve"), a},
          {QStringLiteral("geometryFill"), mixHexColors(a, black, 0.58)}};
}

QString sunkenSurfaceColorFor(const QString& mode, const QString& canvas) {
  QString target = QStringLiteral("#FFFFFF");
  if (mode == QLatin1String("light")) {
    target = QStringLiteral("#000000");
  } else if (mode == QLatin1String("system") &&
             relativeLuminance(parseSkinColor(canvas)) >= 0.179) {
    target = QStringLiteral("#000000");
  }
  return mixHexColors(canvas, target, 0.18);
}

QVariantMap statusColorsFor(const QVariantMap& skinColors) {
  QVariantMap colours;
  for (const auto& [key, roleName] : statusRoles)
    colours.insert(QLatin1String(key), skinColors.value(QLatin1String(roleName)));
  return colours;
}

QVariantMap parseNumericOverrideMap(const QJsonObject& groups, double maximum) {
  static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
  const auto validName = [](const QString& name) { return namePattern.match(name).hasMatch(); };
  QVariantMap result;
  for (auto group = groups.begin(); group != groups.end(); ++group) {
    if (!validName(group.key()) || !group.value().isObject()) continue;
    QVariantMap values;
    const QJsonObject members = group.value().toObject();
    for (auto member = members.begin(); member != members.end(); ++member) {
      if (!validName(member.key()) || !member.value().isDouble()) continue;
      const double number = member.value().toDouble();
      if (std::isfinite(number)) values.insert(member.key(), std::clamp(number, 0.0, maximum));
    }
    if (!values.isEmpty()) result.insert(group.key(), values);
  }
  return result;
}

int clampControlFontSize(int value) { return std::clamp(value, 10, 32); }

int clampControlHeight(int value) { return std::clamp(value, 24, 72); }

double clampControlWidthScale(double value) {
  if (!std::isfinite(value)) return 1.2;
  return std::clamp(value, 0.75, 2.0);
}

}  // namespace kolo::qtquick
