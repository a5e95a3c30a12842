#include "settings/json_values.h"

#include "settings/settings_values.h"

#include <QJsonArray>

#include <algorithm>

namespace kolo::qtquick {

QJsonObject jsonObjectMember(const QJsonObject& object, const QString& key) {
  return object.value(key).toObject();
}

QStringList jsonStringList(const QJsonObject& object, const QString& key) {
  return jsonStringListOr(object, key, {});
}

QStringList jsonStringListOr(const QJsonObject& object, const QString& key, const QStringList& fallback) {
  const QJsonValue member = object.value(key);
  if (!member.isArray()) return fallback;
  QStringList texts;
  for (const QJsonValue& element : member.toArray()) {
    if (element.isString()) texts.append(element.toString());
  }
  return texts;
}

void readEqualizerGainsJson(const QJsonObject& object, const QString& key, QList<double>& gains) {
  const QJsonArray values = object.value(key).toArray();
  const qsizetype count = std::min(gains.size(), values.size());
  for (qsizetype i = 0; i < count; ++i) {
    if (values[i].isDouble()) gains[i] = kolo_settings_clamp_equalizer_gain(values[i].toDouble());
  }
}

}  // namespace kolo::qtquick
