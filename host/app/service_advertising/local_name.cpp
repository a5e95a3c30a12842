#include "service_advertising/local_name.h"

#include <algorithm>

namespace kolo::qtquick {

QString normalizeLocalName(const QString& text) {
  QString name = text.trimmed().toLower();
  if (name.endsWith(QLatin1String(".local"))) name.chop(6);
  const auto labelChar = [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           c == QLatin1Char('-');
  };
  if (name.isEmpty() || name.size() > 63 || !std::all_of(name.begin(), name.end(), labelChar)) return {};
  if (name.front() == QLatin1Char('-') || name.back() == QLatin1Char('-')) return {};
  return name;
}

}  // namespace kolo::qtquick
