#include "portable_settings/portable_values.h"

#include "settings/settings_values.h"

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

std::optional<int> portableInteger(const QJsonValue& value) {
  if (!value.isDouble() || !std::isfinite(value.toDouble())) return std::nullopt;
  return static_cast<int>(std::clamp(std::round(value.toDouble()), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

std::optional<int> portableInteger(const QJsonObject& section, QLatin1StringView key) {
  return portableInteger(section.value(key));
}

int readPortableInteger(const QJsonObject& section, QLatin1StringView key, int current, int lo, int hi) {
  const std::optional<int> value = portableInteger(section, key);
  return value ? std::clamp(*value, lo, hi) : current;
}

bool readPortableSwitch(const QJsonObject& section, QLatin1StringView key, bool current) {
  const QJsonValue value = section.value(key);
  return value.isBool() ? value.toBool() : current;
}

double readPortableVolume(const QJsonObject& section, QLatin1StringView key, QLatin1StringView percentKey,
                          double current, double fallback) {
  double volume = current;
  if (const auto plain = portableNumber(section, key)) {
    volume = *plain;
  } else {
    const QJsonValue percent = section.value(percentKey);
    volume = (percent.isDouble() ? percent.toDouble() : current * 100.0) / 100.0;
  }
  return kolo_settings_clamp_volume(volume, fallback);
}

int portableVolumePercent(double volume) { return static_cast<int>(std::round(volume * 100.0)); }

}  // namespace kolo::qtquick
