// The reading rules every portable section shares: a value counts only in
// its own JSON type, and anything else leaves the current value.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>

#include <optional>

namespace kolo::qtquick {

// A finite JSON number rounded half away from zero and saturated to 32 bits.
std::optional<int> portableInteger(const QJsonValue& value);
std::optional<int> portableInteger(const QJsonObject& section, QLatin1StringView key);
// That integer clamped to lo..hi, else `current`.
int readPortableInteger(const QJsonObject& section, QLatin1StringView key, int current, int lo, int hi);
bool readPortableSwitch(const QJsonObject& section, QLatin1StringView key, bool current);
// A finite JSON number, else nothing.
std::optional<double> portableNumber(const QJsonObject& section, QLatin1StringView key);

// A volume: the plain key when it is a finite number, else its percent twin
// over 100 (the current volume when that is no number either); then 0..1,
// `fallback` when not finite.
double readPortableVolume(const QJsonObject& section, QLatin1StringView key, QLatin1StringView percentKey,
                          double current, double fallback);
// The percent twin written beside a volume, rounded half away from zero.
int portableVolumePercent(double volume);

}  // namespace kolo::qtquick
