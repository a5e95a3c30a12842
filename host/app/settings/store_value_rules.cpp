#include "settings/store_value_rules.h"

#include "utf16/utf16_text.h"

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

QString cutToUnits(const QString& text, qsizetype limit) {
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<size_t>(text.size()));
  return text.left(static_cast<qsizetype>(kolo::utf16::cut(units, static_cast<uint64_t>(limit)).size()));
}

double finiteClamp(double value, double lo, double hi, double fallback) {
  return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

QString colorRule(const QString& text, const QString& fallback) { return normalizeHexColor(text, fallback); }

QString labelRule(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed == QLatin1String("text") || trimmed == QLatin1String("icon")) return trimmed;
  return QStringLiteral("both");
}

QString coreNormalizedText(const char* (*normalize)(const char*), const QString& text) {
  return QString::fromUtf8(normalize(text.toUtf8().constData()));
}

}  // namespace kolo::qtquick
