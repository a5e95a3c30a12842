#include "audience/audience_overlay.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QColor>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include <cmath>

namespace kolo::qtquick {
namespace {

constexpr qsizetype kPathLimit = 8192;
constexpr qsizetype kIdLimit = 64;
constexpr double kLayerFontSize = 34;

int boundedInteger(const QVariantMap& map, const QString& key, int fallback, int lo, int hi) {
  const auto found = map.constFind(key);
  if (found == map.cend()) return fallback;
  bool ok = false;
  const double value = found->toDouble(&ok);
  if (!ok || !std::isfinite(value)) return fallback;
  return static_cast<int>(std::round(std::clamp(value, double(lo), double(hi))));
}

QVariantMap normalizedBox(const QVariantMap& map) {
  return {{QStringLiteral("path"), cutToUnits(map.value(QStringLiteral("path")).toString().trimmed(), kPathLimit)},
          {QStringLiteral("enabled"), map.value(QStringLiteral("enabled"), true).toBool()},
          {QStringLiteral("x"), boundedInteger(map, QStringLiteral("x"), 40, 0, 10000)},
          {QStringLiteral("y"), boundedInteger(map, QStringLiteral("y"), 40, 0, 10000)},
          {QStringLiteral("width"), boundedInteger(map, QStringLiteral("width"), 320, 40, 4096)}};
}

QString layerColor(const QVariant& value) {
  const QColor color(value.toString());
  return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("#ffffffff");
}

}  // namespace

QVariantMap normalizeAudienceOverlay(const QVariantMap& document) {
  QVariantMap normal = normalizedBox(document);
  QVariantList layers;
  QSet<QString> taken;
  for (const QVariant& element : document.value(QStringLiteral("layers")).toList()) {
    if (layers.size() == kMaxAudienceOverlayLayers) break;
    const QVariantMap layer = element.toMap();
    const QString id = cutToUnits(layer.value(QStringLiteral("id")).toString(), kIdLimit);
    const QString type = layer.value(QStringLiteral("type")).toString();
    if (id.isEmpty() || taken.contains(id)) continue;
    // A refused type does not reserve its id for a later layer.
    if (type != QLatin1String("text") && type != QLatin1String("image")) continue;
    taken.insert(id);
    QVariantMap built = normalizedBox(layer);
    built.insert(QStringLiteral("id"), id);
    built.insert(QStringLiteral("type"), type);
    built.insert(QStringLiteral("text"),
                 cutToUnits(layer.value(QStringLiteral("text")).toString(), kolo_audience_text_max_length()).trimmed());
    // A text that is no number counts as 0, which the clamp raises to 12.
    built.insert(QStringLiteral("fontSize"),
                 kolo_settings_clamp_text_field_font_size(
                     layer.value(QStringLiteral("fontSize"), kLayerFontSize).toDouble(), kLayerFontSize));
    built.insert(QStringLiteral("color"), layerColor(layer.value(QStringLiteral("color"), QStringLiteral("#ffffff"))));
    layers.append(built);
  }
  normal.insert(QStringLiteral("layers"), layers);
  return normal;
}

QVariantMap newAudienceOverlayLayer(const QString& type, const QString& path) {
  const bool text = type == QLatin1String("text");
  return {{QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
          {QStringLiteral("type"), type},
          {QStringLiteral("path"), path},
          {QStringLiteral("text"), text ? QStringLiteral("New message") : QString()},
          {QStringLiteral("x"), 40},
          {QStringLiteral("y"), 40},
          {QStringLiteral("width"), 320},
          {QStringLiteral("enabled"), true}};
}

}  // namespace kolo::qtquick
