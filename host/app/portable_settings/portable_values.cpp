#include "portable_settings/portable_values.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kolo::qtquick {

std::optional<double> portableNumber(const QJsonObject& section, QLatin1StringView key) {
  const QJsonValue value = section.value(key);
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
  return value.toDouble();
}

std::optional<int> portableInteger(const QJsonObject& section, QLatin1StringView key) {
  const std::optional<double> number = portableNumber(section, key);
  if (!number) return std::nullopt;
  return static_cast<int>(std::clamp(std::round(*number), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

int readPortableInteger(const QJsonObject& section, QLatin1StringView key, int current, int lo, int hi) {
  const std::optional<int> value = portableInteger(section, key);
  return value ? std::clamp(*value, lo, hi) : current;
}

bool readPortableSwitch(const QJsonObject& section, QLatin1StringView key, bool current) {
  const QJsonValue value = section.value(key);
  return value.isBool() ? value.toBool() : current;
}

}  // namespace kolo::qtquick
