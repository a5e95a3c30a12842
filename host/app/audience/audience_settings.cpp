#include "audience/audience_settings.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <algorithm>

namespace kolo::qtquick {
namespace {

template <typename T>
QList<T> perField(int32_t (*value)(uint32_t)) {
  QList<T> values;
  for (uint32_t i = 0; i < kAudienceTextFieldCount; ++i) values.append(static_cast<T>(value(i)));
  return values;
}

}  // namespace

QStringList defaultAudienceTextFields() {
  return {QStringLiteral("Welcome"), QStringLiteral("Karaoke Night"),
          QStringLiteral("Get ready for the next singer"), QString(), QString()};
}

QList<double> defaultAudienceTextFieldFontSizes() {
  return perField<double>(kolo_audience_text_field_default_font_size);
}
QList<int> defaultAudienceTextFieldXPositions() { return perField<int>(kolo_audience_text_field_default_x); }
QList<int> defaultAudienceTextFieldYPositions() { return perField<int>(kolo_audience_text_field_default_y); }

QStringList defaultSingerLyricColors() {
  return {QStringLiteral("#56B4E9"), QStringLiteral("#E69F00"), QStringLiteral("#009E73"),
          QStringLiteral("#D55E00"), QStringLiteral("#CC79A7")};
}

AudienceDefaults defaultAudienceSettings() {
  AudienceDefaults d;
  d.marqueeSpeed = kolo_audience_default_marquee_size();
  d.marqueeDirection = QString::fromUtf8(kolo_audience_default_marquee_direction());
  d.marqueeSingerCount = kolo_audience_text_field_count();
  d.textShadowStrength = kolo_audience_default_text_shadow_strength();
  d.lyricDisplayScale = kolo_default_gain();
  d.progressBarThickness = kolo_library_page_size_option_count();
  d.progressBarPosition = QString::fromUtf8(kolo_audience_default_marquee_position());
  return d;
}

int maximumAudienceTextLength() { return kolo_audience_text_max_length(); }

QString sanitizeAudienceText(const QString& text) {
  return cutToUnits(text, maximumAudienceTextLength()).trimmed();
}

QString normalizeAudienceColor(const QString& value, const QString& fallback) { return colorRule(value, fallback); }

double normalizeAudienceTextFieldFontSize(int fieldIndex, double value) {
  return kolo_settings_clamp_text_field_font_size(
      value, kolo_audience_text_field_default_font_size(static_cast<uint32_t>(fieldIndex)));
}

int normalizeAudienceTextFieldX(int fieldIndex, double value) {
  return kolo_settings_round_text_field_position(
      value, kolo_audience_text_field_default_x(static_cast<uint32_t>(fieldIndex)));
}

int normalizeAudienceTextFieldY(int fieldIndex, double value) {
  return kolo_settings_round_text_field_position(
      value, kolo_audience_text_field_default_y(static_cast<uint32_t>(fieldIndex)));
}

QStringList normalizeSingerLyricColors(const QStringList& colors) {
  const QStringList defaults = defaultSingerLyricColors();
  QStringList normal;
  for (qsizetype i = 0; i < std::min(colors.size(), defaults.size()); ++i)
    normal.append(normalizeAudienceColor(colors[i], defaults[i]));
  return normal;
}

int nextRotationIndex(int current, int count) {
  if (count < 1) return 0;
  return (std::clamp(current, 0, count - 1) + 1) % count;
}

int clampAudienceScreenIndex(int index, int count) { return count < 1 ? 0 : std::clamp(index, 0, count - 1); }

int indexOrZero(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace kolo::qtquick
