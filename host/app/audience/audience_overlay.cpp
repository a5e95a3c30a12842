#include "audience/audience_overlay.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QColor>
#include <QSet>
#include <QUuid>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <map>

namespace kolo::qtquick {
namespace {

constexpr qsizetype kPathLimit = 8192;
constexpr qsizetype kIdLimit = 64;
constexpr double kLayerFontSize = 34;

int boundedInteger(const QVariantMap& map, const QString& key, int fallback, int lo, int hi) {
  const auto found = map.constFind(key);
  if (found == map.cend()) return fallback;
  if (found->metaType().id() == QMetaType::Int) return std::clamp(found->toInt(), lo, hi);
  bool ok = false;
  const double value = found->toDouble(&ok);
  if (!ok || !std::isfinite(value)) return fallback;
  return static_cast<int>(std::round(std::clamp(value, double(lo), double(hi))));
}

bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

bool hasNoOuterSpace(const QString& text) {
  return text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
}

bool isIntIn(const QVariant& value, int lo, int hi) {
  if (value.metaType().id() != QMetaType::Int) return false;
  const int v = value.toInt();
  return v >= lo && v <= hi;
}

bool isNormalColor(const QString& color) {
  if (color.size() != 9 || color.front() != u'#') return false;
  return std::all_of(color.begin() + 1, color.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
  });
}

// A layer that normalisation would give back unchanged, as every stored one
// is: each property read then shares it instead of rebuilding it.
bool isNormalLayer(const QVariantMap& layer) {
  static const QStringList keys = {"color", "enabled", "fontSize", "id", "path", "text", "type", "width", "x", "y"};
  if (layer.size() != keys.size()) return false;
  QVariant v[10];
  auto it = layer.cbegin();
  for (int i = 0; i < 10; ++i, ++it) {
    if (it.key() != keys[i]) return false;
    v[i] = it.value();
  }
  const double size = v[2].toDouble();
  const QString id = v[3].toString(), path = v[4].toString(), text = v[5].toString(), type = v[6].toString();
  return isText(v[0]) && isNormalColor(v[0].toString()) && v[1].metaType().id() == QMetaType::Bool &&
         v[2].metaType().id() == QMetaType::Double && size >= 12 && size <= 220 && isText(v[3]) && !id.isEmpty() &&
         id.size() <= kIdLimit && isText(v[4]) && path.size() <= kPathLimit && hasNoOuterSpace(path) &&
         isText(v[5]) && text.size() <= kolo_audience_text_max_length() && hasNoOuterSpace(text) &&
         (type == QLatin1String("text") || type == QLatin1String("image")) && isIntIn(v[7], 40, 4096) &&
         isIntIn(v[8], 0, 10000) && isIntIn(v[9], 0, 10000);
}

// Keys are added in ascending order, each at the end: one comparison apiece.
using SortedMap = std::map<QString, QVariant>;

void put(SortedMap& map, const QString& key, QVariant value) { map.emplace_hint(map.end(), key, std::move(value)); }

QString normalizedPath(const QVariantMap& map) {
  return cutToUnits(map.value(QStringLiteral("path")).toString().trimmed(), kPathLimit);
}

bool normalizedEnabled(const QVariantMap& map) { return map.value(QStringLiteral("enabled"), true).toBool(); }

QString layerColor(const QVariant& value) {
  const QColor color(value.toString());
  return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("#ffffffff");
}

}  // namespace

QVariantMap normalizeAudienceOverlay(const QVariantMap& document) {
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
    if (element.metaType().id() == QMetaType::QVariantMap && isNormalLayer(layer)) {
      layers.append(element);
      continue;
    }
    SortedMap built;
    put(built, QStringLiteral("color"), layerColor(layer.value(QStringLiteral("color"), QStringLiteral("#ffffff"))));
    put(built, QStringLiteral("enabled"), normalizedEnabled(layer));
    // A text that is no number counts as 0, which the clamp raises to 12.
    put(built, QStringLiteral("fontSize"),
        kolo_settings_clamp_text_field_font_size(layer.value(QStringLiteral("fontSize"), kLayerFontSize).toDouble(),
                                                 kLayerFontSize));
    put(built, QStringLiteral("id"), id);
    put(built, QStringLiteral("path"), normalizedPath(layer));
    put(built, QStringLiteral("text"),
        cutToUnits(layer.value(QStringLiteral("text")).toString(), kolo_audience_text_max_length()).trimmed());
    put(built, QStringLiteral("type"), type);
    put(built, QStringLiteral("width"), boundedInteger(layer, QStringLiteral("width"), 320, 40, 4096));
    put(built, QStringLiteral("x"), boundedInteger(layer, QStringLiteral("x"), 40, 0, 10000));
    put(built, QStringLiteral("y"), boundedInteger(layer, QStringLiteral("y"), 40, 0, 10000));
    layers.append(QVariantMap(std::move(built)));
  }
  SortedMap normal;
  put(normal, QStringLiteral("enabled"), normalizedEnabled(document));
  put(normal, QStringLiteral("layers"), layers);
  put(normal, QStringLiteral("path"), normalizedPath(document));
  put(normal, QStringLiteral("width"), boundedInteger(document, QStringLiteral("width"), 320, 40, 4096));
  put(normal, QStringLiteral("x"), boundedInteger(document, QStringLiteral("x"), 40, 0, 10000));
  put(normal, QStringLiteral("y"), boundedInteger(document, QStringLiteral("y"), 40, 0, 10000));
  return QVariantMap(std::move(normal));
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
