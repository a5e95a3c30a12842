// The reading rules every portable section shares: a value counts only in
// its own JSON type, and anything else leaves the current value.
#pragma once

#include <QJsonObject>
#include <QLatin1StringView>

#include <optional>

namespace kolo::qtquick {

// A finite JSON number rounded half away from zero and saturated to 32 bits.
std::optional<int> portableInteger(const QJsonObject& section, QLatin1StringView key);
// That integer clamped to lo..hi, else `current`.
int readPortableInteger(const QJsonObject& section, QLatin1StringView key, int current, int lo, int hi);
bool readPortableSwitch(const QJsonObject& section, QLatin1StringView key, bool current);
// A finite JSON number, else nothing.
std::optional<double> portableNumber(const QJsonObject& section, QLatin1StringView key);

}  // namespace kolo::qtquick
