#include "native_calls/numeric.h"
#include "probe/performance_probe.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kolo::core {

std::string formatByteSize(uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  static constexpr std::array<const char*, 4> kUnits = {"KiB", "MiB", "GiB", "TiB"};
  double quotient = static_cast<double>(bytes);
  size_t unit = 0;
  quotient /= 1024.0;
  while (quotient >= 1024.0 && unit + 1 < kUnits.size()) {
    quotient /= 1024.0;
    ++unit;
  }
  char buffer[64];
  const double whole = std::round(quotient);
  if (std::fabs(quotient - whole) < 0.05) {
    std::snprintf(buffer, sizeof buffer, "%.0f %s", whole, kUnits[unit]);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f %s", quotient, kUnits[unit]);
  }
  return buffer;
}

std::string formatByteRate(double bytesPerSecond) {
  return formatByteSize(nearestCount(bytesPerSecond)) + "/s";
}

std::string formatMilliseconds(double milliseconds) {
  char buffer[64];
  if (milliseconds >= 1000.0) {
    std::snprintf(buffer, sizeof buffer, "%.2f s", milliseconds / 1000.0);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.0f ms", milliseconds);
  }
  return buffer;
}

}  // namespace kolo::core
