#include "audience/audience_settings.h"

#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

namespace kolo::qtquick {
namespace {

constexpr int kFieldCount = 5;
constexpr qsizetype kAudienceTextMax = 512;

QStringList repeated(const QString& value) { return QStringList(kFieldCount, value); }

}  // namespace

QStringList defaultAudienceTextFields() {
  return {QStringLiteral("Welcome"), QStringLiteral("Karaoke Night"),
          QStringLiteral("Get ready for the next singer"), QString(), QString()};
}

QStringList defaultSingerLyricColors() {
  return {QStringLiteral("#56B4E9"), QStringLiteral("#E69F00"), QStringLiteral("#009E73"),
          QStringLiteral("#D55E00"), QStringLiteral("#CC79A7")};
}

AudienceDefaults defaultAudienceSettings() {
  AudienceDefaults d;
  d.textFields = defaultAudienceTextFields();
  for (int i = 0; i < kFieldCount; ++i) {
    d.textFieldFontSizes.append(kolo_audience_text_field_default_font_size(i));
    d.textFieldXPositions.append(kolo_audience_text_field_default_x(i));
    d.textFieldYPositions.append(kolo_audience_text_field_default_y(i));
  }
  d.textColors = repeated(QStringLiteral("#FFFFFF"));
  d.textBackgroundColors = repeated(QStringLiteral("#000000"));
  d.textBorderColors = repeated(QStringLiteral("#FFFFFF"));
  return d;
}

QString sanitizeAudienceText(const QString& text) { return cutToUnits(text, kAudienceTextMax).trimmed(); }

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

QVariantMap normalizeImageOverlay(const QVariantMap& overlay) {
  static const QStringList handled = {"path", "enabled", "width", "layers", "type",
                                      "text", "image", "fontSize", "color"};
  QVariantMap normal;
  for (const QString& key : handled) {
    if (overlay.contains(key)) normal.insert(key, overlay.value(key));
  }
  return normal;
}

}  // namespace kolo::qtquick
