#include "audience/audience_storage.h"

#include "ads/audience_ad_cards.h"
#include "audience/audience_overlay.h"
#include "portable_settings/portable_values.h"
#include "settings/json_values.h"
#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"
#include "settings/store_value_rules.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantList>

#include <algorithm>
#include <optional>

namespace kolo::qtquick {
namespace {

const QString kBlack = QStringLiteral("#000000");
const QString kWhite = QStringLiteral("#FFFFFF");
const QString kLightBackground = QStringLiteral("#E6E6E6");
const QString kDark = QStringLiteral("#1A1A1A");

QString key(const char* name) { return QStringLiteral("audience/") + QLatin1String(name); }

QString direction(const QString& text) {
  return coreNormalizedText(kolo_settings_normalize_marquee_direction, text);
}

QString barPosition(const QString& text) {
  return coreNormalizedText(kolo_settings_normalize_progress_bar_position, text);
}

// What a list key holds: an INI store gives a one-entry list back as a text
// and an empty list as an invalid value.
std::optional<QVariantList> storedList(const QSettings& store, const QString& name) {
  if (!store.contains(name)) return std::nullopt;
  const QVariant stored = store.value(name);
  if (stored.metaType().id() == QMetaType::QString) return QVariantList{stored};
  return stored.toList();
}

// Applies `entry` to every index both lists hold; later indexes stay.
template <typename List, typename Apply>
void overwriteEntries(List& list, const QVariantList& values, Apply apply) {
  const qsizetype count = std::min<qsizetype>({list.size(), values.size(), kAudienceTextFieldCount});
  for (qsizetype i = 0; i < count; ++i) apply(list[i], values[i], static_cast<int>(i));
}

void readStoredColors(const QSettings& store, const char* name, QStringList& colors, const QString& fallback) {
  if (const auto values = storedList(store, key(name)))
    overwriteEntries(colors, *values, [&](QString& color, const QVariant& v, int) { color = colorRule(v.toString(), fallback); });
}

QVariantList variantList(const QList<double>& values) {
  QVariantList list;
  for (double v : values) list.append(v);
  return list;
}

QVariantList variantList(const QList<int>& values) {
  QVariantList list;
  for (int v : values) list.append(v);
  return list;
}

QJsonArray jsonArray(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

template <typename T>
QJsonArray jsonArray(const QList<T>& values) {
  QJsonArray array;
  for (T v : values) array.append(v);
  return array;
}

// The array's entries of the wanted JSON type replace theirs, the rest stay.
template <typename List, typename Apply>
void readJsonEntries(List& list, const QJsonArray& array, bool (QJsonValue::*accepted)() const, Apply apply) {
  const qsizetype count = std::min<qsizetype>({list.size(), array.size(), kAudienceTextFieldCount});
  for (qsizetype i = 0; i < count; ++i) {
    const QJsonValue value = array.at(i);
    if ((value.*accepted)()) apply(list[i], value, static_cast<int>(i));
  }
}

void readJsonColors(const QJsonObject& audience, const char* name, QStringList& colors, const QString& fallback) {
  readJsonEntries(colors, audience.value(QLatin1String(name)).toArray(), &QJsonValue::isString,
                  [&](QString& color, const QJsonValue& v, int) { color = colorRule(v.toString(), fallback); });
}

void readJsonColor(const QJsonObject& audience, const char* name, QString& color, const QString& fallback) {
  const QJsonValue value = audience.value(QLatin1String(name));
  if (value.isString()) color = colorRule(value.toString(), fallback);
}

void readJsonSwitch(const QJsonObject& audience, const char* name, bool& value) {
  value = readPortableSwitch(audience, QLatin1StringView(name), value);
}

void readJsonInteger(const QJsonObject& audience, const char* name, int& value, int (*clamp)(int)) {
  if (const std::optional<int> read = portableInteger(audience, QLatin1StringView(name))) value = clamp(*read);
}

void readJsonReal(const QJsonObject& audience, const char* name, double& value, double (*clamp)(double)) {
  if (const std::optional<double> read = portableNumber(audience, QLatin1StringView(name))) value = clamp(*read);
}

QJsonArray fontSizeArray(const QJsonObject& audience) {
  const QJsonValue sizes = audience.value(QLatin1String("textFontSizes"));
  if (sizes.isArray() && !sizes.toArray().isEmpty()) return sizes.toArray();
  return audience.value(QLatin1String("fieldFontSizes")).toArray();
}

// An overlay from another machine: kept only when its logo and image layers
// name absolute paths of this platform.
std::optional<QVariantMap> portableOverlay(const QJsonObject& overlay, const AudiencePathTest& isAbsolutePath) {
  QVariantMap normal = normalizeAudienceOverlay(overlay.toVariantMap());
  const QString path = normal.value(QStringLiteral("path")).toString();
  if (!path.isEmpty() && !isAbsolutePath(path)) return std::nullopt;
  QVariantList kept;
  for (const QVariant& element : normal.value(QStringLiteral("layers")).toList()) {
    const QVariantMap layer = element.toMap();
    if (layer.value(QStringLiteral("type")).toString() == QLatin1String("text") ||
        isAbsolutePath(layer.value(QStringLiteral("path")).toString()))
      kept.append(layer);
  }
  normal.insert(QStringLiteral("layers"), kept);
  return normal;
}

}  // namespace

AudienceSettings loadAudienceSettings(const QSettings& store, const AudienceSettings& base, int displayCount) {
  AudienceSettings r = base;
  const auto flag = [&](const char* name, bool& value) { value = store.value(key(name), value).toBool(); };
  const auto integer = [&](const char* name, int& value, int32_t (*clamp)(int32_t)) {
    value = clamp(store.value(key(name), value).toInt());
  };
  const auto real = [&](const char* name, double& value, double (*clamp)(double)) {
    value = clamp(store.value(key(name), value).toDouble());
  };
  const auto text = [&](const char* name, const QString& value) { return store.value(key(name), value).toString(); };
  const auto color = [&](const char* name, QString& value, const QString& fallback) {
    value = colorRule(text(name, value), fallback);
  };

  flag("marqueeEnabled", r.marqueeEnabled);
  r.marqueeText = text("marqueeText", r.marqueeText);
  integer("marqueeSpeed", r.marqueeSpeed, kolo_settings_clamp_marquee_speed);
  r.marqueeDirection = direction(text("marqueeDirection", r.marqueeDirection));
  integer("marqueeSingerCount", r.marqueeSingerCount, kolo_settings_clamp_marquee_singer_count);
  flag("marqueeAtTop", r.marqueeAtTop);
  color("marqueeBackgroundColor", r.marqueeBackgroundColor, kBlack);
  color("marqueeTextColor", r.marqueeTextColor, kWhite);

  if (const auto values = storedList(store, key("textFields")))
    overwriteEntries(r.textFields, *values, [](QString& field, const QVariant& v, int) { field = sanitizeAudienceText(v.toString()); });
  if (const auto values = storedList(store, key("textFieldFontSizes")))
    overwriteEntries(r.textFieldFontSizes, *values, [](double& size, const QVariant& v, int i) {
      size = normalizeAudienceTextFieldFontSize(i, v.toDouble());
    });
  if (const auto values = storedList(store, key("textFieldXPositions")))
    overwriteEntries(r.textFieldXPositions, *values, [](int& x, const QVariant& v, int i) { x = normalizeAudienceTextFieldX(i, v.toDouble()); });
  if (const auto values = storedList(store, key("textFieldYPositions")))
    overwriteEntries(r.textFieldYPositions, *values, [](int& y, const QVariant& v, int i) { y = normalizeAudienceTextFieldY(i, v.toDouble()); });
  readStoredColors(store, "textColors", r.textColors, kWhite);
  readStoredColors(store, "textBackgroundColors", r.textBackgroundColors, kBlack);
  readStoredColors(store, "textBorderColors", r.textBorderColors, kWhite);

  real("textShadowStrength", r.textShadowStrength, kolo_settings_clamp_text_shadow_strength);
  color("backgroundColor", r.backgroundColor, kBlack);
  r.backgroundImagePath = text("backgroundImagePath", r.backgroundImagePath);
  real("lyricDisplayScale", r.lyricDisplayScale, kolo_settings_clamp_lyric_display_scale);
  const auto lyricColors = storedList(store, key("singerLyricColors"));
  QStringList colors;
  if (lyricColors) {
    for (const QVariant& v : *lyricColors) colors.append(v.toString());
  }
  r.singerLyricColors = lyricColors ? normalizeSingerLyricColors(colors) : defaultSingerLyricColors();
  color("lyricDisplayColor", r.lyricDisplayColor, kWhite);
  color("operatorLyricsLightBackgroundColor", r.operatorLyricsLightBackgroundColor, kLightBackground);
  color("operatorLyricsLightTextColor", r.operatorLyricsLightTextColor, kDark);
  color("operatorLyricsDarkBackgroundColor", r.operatorLyricsDarkBackgroundColor, kDark);
  color("progressBarColor", r.progressBarColor, kWhite);
  integer("progressBarThickness", r.progressBarThickness, kolo_settings_clamp_progress_bar_thickness);
  r.progressBarPosition = barPosition(text("progressBarPosition", r.progressBarPosition));
  integer("scheduledAdIntervalSeconds", r.scheduledAdIntervalSeconds, kolo_settings_clamp_ad_interval);
  integer("scheduledAdDurationSeconds", r.scheduledAdDurationSeconds, kolo_settings_clamp_ad_duration);

  const QByteArray ads = store.value(key("scheduledAdsJson")).toByteArray();
  if (!ads.isEmpty()) {
    const QJsonDocument document = QJsonDocument::fromJson(ads);
    if (document.isArray())
      r.scheduledAds = audienceAdCardsToVariantList(normalizeAudienceAdCards(document.array().toVariantList()));
  }
  const int screen = store.value(key("screenIndex"), r.screenIndex).toInt();
  r.screenIndex = screen < 0 || screen >= displayCount ? 0 : screen;
  r.imageOverlay = normalizeAudienceOverlay(store.value(key("imageOverlay"), r.imageOverlay).toMap());
  return r;
}

void saveAudienceSettings(QSettings& store, const AudienceSettings& r) {
  const auto put = [&](const char* name, const QVariant& value) { setSettingIfChanged(store, key(name), value); };
  put("marqueeEnabled", r.marqueeEnabled);
  put("marqueeText", r.marqueeText);
  put("marqueeSpeed", r.marqueeSpeed);
  put("marqueeDirection", r.marqueeDirection);
  put("marqueeSingerCount", r.marqueeSingerCount);
  put("marqueeAtTop", r.marqueeAtTop);
  put("marqueeBackgroundColor", r.marqueeBackgroundColor);
  put("marqueeTextColor", r.marqueeTextColor);
  put("textFields", r.textFields);
  put("textFieldFontSizes", variantList(r.textFieldFontSizes));
  put("textFieldXPositions", variantList(r.textFieldXPositions));
  put("textFieldYPositions", variantList(r.textFieldYPositions));
  put("textColors", r.textColors);
  put("textBackgroundColors", r.textBackgroundColors);
  put("textBorderColors", r.textBorderColors);
  put("textShadowStrength", r.textShadowStrength);
  put("backgroundColor", r.backgroundColor);
  put("backgroundImagePath", r.backgroundImagePath);
  put("lyricDisplayScale", r.lyricDisplayScale);
  put("singerLyricColors", normalizeSingerLyricColors(r.singerLyricColors));
  put("lyricDisplayColor", r.lyricDisplayColor);
  put("operatorLyricsLightBackgroundColor", r.operatorLyricsLightBackgroundColor);
  put("operatorLyricsLightTextColor", r.operatorLyricsLightTextColor);
  put("operatorLyricsDarkBackgroundColor", r.operatorLyricsDarkBackgroundColor);
  put("progressBarColor", r.progressBarColor);
  put("progressBarThickness", r.progressBarThickness);
  put("progressBarPosition", r.progressBarPosition);
  put("scheduledAdIntervalSeconds", r.scheduledAdIntervalSeconds);
  put("scheduledAdDurationSeconds", r.scheduledAdDurationSeconds);
  put("scheduledAdsJson", audienceAdCardsToJson(r.scheduledAds, QJsonDocument::Compact));
  put("screenIndex", r.screenIndex);
  put("imageOverlay", normalizeAudienceOverlay(r.imageOverlay));
}

AudienceSettings audienceSettingsFromJson(const QJsonObject& audience, const QString& platformKey,
                                          const AudienceSettings& base, const AudiencePathTest& isAbsolutePath) {
  AudienceSettings r = base;
  readJsonSwitch(audience, "marqueeEnabled", r.marqueeEnabled);
  readJsonInteger(audience, "marqueeSingerCount", r.marqueeSingerCount, kolo_settings_clamp_marquee_singer_count);
  readJsonSwitch(audience, "marqueeAtTop", r.marqueeAtTop);
  if (const QJsonValue v = audience.value(QLatin1String("marqueeDirection")); v.isString())
    r.marqueeDirection = direction(v.toString());
  readJsonInteger(audience, "marqueeSpeed", r.marqueeSpeed, kolo_settings_clamp_marquee_speed);
  readJsonColor(audience, "backgroundColor", r.backgroundColor, kBlack);
  readJsonColor(audience, "marqueeBackgroundColor", r.marqueeBackgroundColor, kBlack);
  readJsonColor(audience, "marqueeTextColor", r.marqueeTextColor, kWhite);
  readJsonReal(audience, "lyricDisplayScale", r.lyricDisplayScale, kolo_settings_clamp_lyric_display_scale);
  if (const QJsonValue v = audience.value(QLatin1String("singerLyricColors")); v.isArray()) {
    QStringList colors;
    for (const QJsonValue& entry : v.toArray()) colors.append(entry.isString() ? entry.toString() : QString());
    r.singerLyricColors = normalizeSingerLyricColors(colors);
  }
  readJsonColor(audience, "lyricDisplayColor", r.lyricDisplayColor, kWhite);
  readJsonColor(audience, "operatorLyricsLightBackgroundColor", r.operatorLyricsLightBackgroundColor, kLightBackground);
  readJsonColor(audience, "operatorLyricsLightTextColor", r.operatorLyricsLightTextColor, kDark);
  readJsonColor(audience, "operatorLyricsDarkBackgroundColor", r.operatorLyricsDarkBackgroundColor, kDark);
  readJsonReal(audience, "textShadowStrength", r.textShadowStrength, kolo_settings_clamp_text_shadow_strength);
  readJsonColor(audience, "progressBarColor", r.progressBarColor, kWhite);
  readJsonInteger(audience, "progressBarThickness", r.progressBarThickness, kolo_settings_clamp_progress_bar_thickness);
  if (const QJsonValue v = audience.value(QLatin1String("progressBarPosition")); v.isString())
    r.progressBarPosition = barPosition(v.toString());

  readJsonEntries(r.textFields, audience.value(QLatin1String("textFields")).toArray(), &QJsonValue::isString,
                  [](QString& field, const QJsonValue& v, int) { field = sanitizeAudienceText(v.toString()); });
  readJsonEntries(r.textFieldFontSizes, fontSizeArray(audience), &QJsonValue::isDouble,
                  [](double& size, const QJsonValue& v, int i) { size = normalizeAudienceTextFieldFontSize(i, v.toDouble()); });
  readJsonEntries(r.textFieldXPositions, audience.value(QLatin1String("textXPositions")).toArray(), &QJsonValue::isDouble,
                  [](int& x, const QJsonValue& v, int i) { x = normalizeAudienceTextFieldX(i, v.toDouble()); });
  readJsonEntries(r.textFieldYPositions, audience.value(QLatin1String("textYPositions")).toArray(), &QJsonValue::isDouble,
                  [](int& y, const QJsonValue& v, int i) { y = normalizeAudienceTextFieldY(i, v.toDouble()); });
  readJsonColors(audience, "textColors", r.textColors, kWhite);
  readJsonColors(audience, "textBackgroundColors", r.textBackgroundColors, kBlack);
  readJsonColors(audience, "textBorderColors", r.textBorderColors, kWhite);

  const QJsonValue background = jsonObjectMember(audience, QStringLiteral("backgroundImagesByPlatform")).value(platformKey);
  if (background.isString()) {
    const QString trimmed = background.toString().trimmed();
    if (trimmed.isEmpty())
      r.backgroundImagePath.clear();
    else if (isAbsolutePath(trimmed))
      r.backgroundImagePath = QDir::cleanPath(trimmed);
  }
  const QJsonValue overlay = jsonObjectMember(audience, QStringLiteral("imageOverlaysByPlatform")).value(platformKey);
  if (overlay.isObject()) {
    if (const auto kept = portableOverlay(overlay.toObject(), isAbsolutePath)) r.imageOverlay = *kept;
  }
  if (const QJsonValue v = audience.value(QLatin1String("scheduledAds")); v.isArray())
    r.scheduledAds = audienceAdCardsToVariantList(normalizeAudienceAdCards(v.toArray().toVariantList()));
  readJsonInteger(audience, "scheduledAdIntervalSeconds", r.scheduledAdIntervalSeconds, kolo_settings_clamp_ad_interval);
  readJsonInteger(audience, "scheduledAdDurationSeconds", r.scheduledAdDurationSeconds, kolo_settings_clamp_ad_duration);
  return r;
}

QJsonObject audienceSettingsToJson(const AudienceSettings& r, const QString& platformKey) {
  const QJsonArray fontSizes = jsonArray(r.textFieldFontSizes);
  return {{QStringLiteral("marqueeEnabled"), r.marqueeEnabled},
          {QStringLiteral("marqueeSingerCount"), r.marqueeSingerCount},
          {QStringLiteral("marqueeAtTop"), r.marqueeAtTop},
          {QStringLiteral("marqueeDirection"), r.marqueeDirection},
          {QStringLiteral("marqueeSpeed"), r.marqueeSpeed},
          {QStringLiteral("backgroundColor"), r.backgroundColor},
          {QStringLiteral("marqueeBackgroundColor"), r.marqueeBackgroundColor},
          {QStringLiteral("marqueeTextColor"), r.marqueeTextColor},
          {QStringLiteral("lyricDisplayScale"), r.lyricDisplayScale},
          {QStringLiteral("singerLyricColors"), jsonArray(r.singerLyricColors)},
          {QStringLiteral("lyricDisplayColor"), r.lyricDisplayColor},
          {QStringLiteral("operatorLyricsLightBackgroundColor"), r.operatorLyricsLightBackgroundColor},
          {QStringLiteral("operatorLyricsLightTextColor"), r.operatorLyricsLightTextColor},
          {QStringLiteral("operatorLyricsDarkBackgroundColor"), r.operatorLyricsDarkBackgroundColor},
          {QStringLiteral("textShadowStrength"), r.textShadowStrength},
          {QStringLiteral("progressBarColor"), r.progressBarColor},
          {QStringLiteral("progressBarThickness"), r.progressBarThickness},
          {QStringLiteral("progressBarPosition"), r.progressBarPosition},
          {QStringLiteral("textFields"), jsonArray(r.textFields)},
          {QStringLiteral("textFontSizes"), fontSizes},
          {QStringLiteral("fieldFontSizes"), fontSizes},
          {QStringLiteral("textXPositions"), jsonArray(r.textFieldXPositions)},
          {QStringLiteral("textYPositions"), jsonArray(r.textFieldYPositions)},
          {QStringLiteral("textColors"), jsonArray(r.textColors)},
          {QStringLiteral("textBackgroundColors"), jsonArray(r.textBackgroundColors)},
          {QStringLiteral("textBorderColors"), jsonArray(r.textBorderColors)},
          {QStringLiteral("backgroundImagesByPlatform"), QJsonObject{{platformKey, r.backgroundImagePath}}},
          {QStringLiteral("imageOverlaysByPlatform"),
           QJsonObject{{platformKey, QJsonObject::fromVariantMap(normalizeAudienceOverlay(r.imageOverlay))}}},
          {QStringLiteral("scheduledAds"),
           QJsonDocument::fromJson(audienceAdCardsToJson(r.scheduledAds, QJsonDocument::Compact)).array()},
          {QStringLiteral("scheduledAdIntervalSeconds"), r.scheduledAdIntervalSeconds},
          {QStringLiteral("scheduledAdDurationSeconds"), r.scheduledAdDurationSeconds}};
}

}  // namespace kolo::qtquick
