#pragma once
// Tests pin the zone and the locale so dates and labels are stable.
#include <QLocale>
#include <ctime>
#include <cstdlib>

namespace kolo::statistics::testing {

inline void pinZoneAndLocale(const char* zone = "UTC") {
  setenv("TZ", zone, 1);
  tzset();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace kolo::statistics::testing
