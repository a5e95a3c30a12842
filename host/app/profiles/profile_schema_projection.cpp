#include "profiles/profile_schema_projection.h"

#include "settings/shortcut_table.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace kolo::qtquick {
namespace {

constexpr int depthLimit = 3;

uint32_t kindOf(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Null: return KOLO_SETTING_NULL;
    case QJsonValue::Bool: return KOLO_SETTING_BOOL;
    case QJsonValue::Double: return KOLO_SETTING_NUMBER;
    case QJsonValue::String: return KOLO_SETTING_TEXT;
    case QJsonValue::Array: return KOLO_SETTING_LIST;
    case QJsonValue::Object: return KOLO_SETTING_OBJECT;
    case QJsonValue::Undefined: break;
  }
  return KOLO_SETTING_UNDEFINED;
}

using Numbers = ProfileProjectionNormalizers::Numbers;
using IntMember = ProfileProjectionNormalizers::IntRule Numbers::*;
using NumberMember = ProfileProjectionNormalizers::NumberRule Numbers::*;

const QHash<QString, IntMember>& integerRules() {
  static const QHash<QString, IntMember> rules{
      {"applicationFontSize", &Numbers::applicationFontSize},
      {"interfacePanelControlFontSize", &Numbers::controlFontSize},
      {"interfaceCompactControlFontSize", &Numbers::controlFontSize},
      {"interfaceControlHeight", &Numbers::controlHeight},
      {"jogSeconds", &Numbers::jogSeconds},
      {"introFadeSeconds", &Numbers::fadeSeconds},
      {"outroFadeSeconds", &Numbers::fadeSeconds},
      {"statisticsSnapshotLimit", &Numbers::statisticsSnapshotLimit},
      {"remoteQueueServerPort", &Numbers::remoteQueuePort},
      {"audienceMarqueeSingerCount", &Numbers::marqueeSingerCount},
      {"audienceMarqueeSpeed", &Numbers::marqueeSpeed},
      {"audienceProgressBarThickness", &Numbers::progressBarThickness},
  };
  return rules;
}

const QHash<QString, NumberMember>& numberRules() {
  static const QHash<QString, NumberMember> rules{
      {"interfaceControlWidthScale", &Numbers::controlWidthScale},
      {"audienceTextShadowStrength", &Numbers::textShadowStrength},
      {"lyricDisplayScale", &Numbers::lyricDisplayScale},
      {"fillerCrossfader", &Numbers::crossfader},
      {"fillerFadeInSeconds", &Numbers::musicFadeSeconds},
      {"fillerFadeOutSeconds", &Numbers::musicFadeSeconds},
      {"fillerAutoTransitionSeconds", &Numbers::musicFadeSeconds},
  };
  return rules;
}

bool isWholeInt32(double v) {
  return std::isfinite(v) && std::trunc(v) == v && v >= std::numeric_limits<int32_t>::min() &&
         v <= std::numeric_limits<int32_t>::max();
}

const ProfileProjectionNormalizers::TextRule* textRule(const ProfileProjectionNormalizers::Texts& t,
                                                       const QString& key) {
  if (key == QLatin1String("audienceMarqueeDirection")) return &t.marqueeDirection;
  if (key == QLatin1String("audienceProgressBarPosition")) return &t.progressBarPosition;
  if (key == QLatin1String("fillerMode")) return &t.fillerMode;
  if (key == QLatin1String("fillerCrossfaderCurve")) return &t.crossfaderCurve;
  return nullptr;
}

const ProfileProjectionNormalizers::ElementRule* elementRule(const ProfileProjectionNormalizers::ListElements& l,
                                                             const QString& parentKey) {
  if (parentKey == QLatin1String("audienceTextFieldFontSizes")) return &l.textFieldFontSize;
  if (parentKey == QLatin1String("audienceTextFieldXPositions")) return &l.textFieldX;
  if (parentKey == QLatin1String("audienceTextFieldYPositions")) return &l.textFieldY;
  if (parentKey == QLatin1String("equalizerGains") || parentKey == QLatin1String("fillerDeckAEqualizerGains") ||
      parentKey == QLatin1String("fillerDeckBEqualizerGains"))
    return &l.equalizerGain;
  return nullptr;
}

const QStringList* presetIds(const ProfileProjectionNormalizers::PresetIds& ids, const QString& key) {
  if (key == QLatin1String("skinPreset")) return &ids.skinPreset;
  if (key == QLatin1String("themeBasePreset")) return &ids.themeBasePreset;
  if (key == QLatin1String("chromePreset")) return &ids.chromePreset;
  if (key == QLatin1String("chromeTrim")) return &ids.chromeTrim;
  if (key == QLatin1String("chromeTexture")) return &ids.chromeTexture;
  return nullptr;
}

QString sortedIdText(QStringList ids) {
  ids.sort();
  return ids.join(QStringLiteral(", "));
}

}  // namespace

kolo_utf16_text ProfileSchemaProjection::internText(const QString& text) {
  if (text.isEmpty()) return {nullptr, 0};
  const QString& kept = texts_.emplace_back(text);
  return {reinterpret_cast<const char16_t*>(kept.utf16()), static_cast<uint64_t>(kept.size())};
}

uint64_t ProfileSchemaProjection::addValue(const QJsonValue& value, const QString& key, const QString& parentKey,
                                           int index, const ProfileProjectionNormalizers& n, int depth) {
  const uint64_t position = entries_.size();
  entries_.push_back(ProfileSettingsEntry{});
  ProfileSettingsEntry entry{};
  const bool isNumber = value.isDouble();
  const double number = isNumber ? value.toDouble() : 0.0;
  const QString text = value.toString();
  QString numberText = QString::number(number, 'g', 12);
  QString normalizedText;
  entry.kind = kindOf(value);
  entry.number = number;

  const bool rootMember = parentKey.isEmpty();
  if (rootMember && n.numbers && isNumber && std::isfinite(number)) {
    if (const auto rule = integerRules().constFind(key); rule != integerRules().cend()) {
      if (isWholeInt32(number)) {
        const int whole = static_cast<int>(number);
        entry.normalised_number = ((*n.numbers).*(rule.value()))(whole);
        entry.flags |= KOLO_SETTING_NORMALISED;
        numberText = QString::number(whole);
      }
    } else if (const auto numberRule = numberRules().constFind(key); numberRule != numberRules().cend()) {
      entry.normalised_number = ((*n.numbers).*(numberRule.value()))(number);
      entry.flags |= KOLO_SETTING_NORMALISED;
    }
  }
  if (rootMember && n.texts && value.isString()) {
    if (const auto* rule = textRule(*n.texts, key)) {
      normalizedText = (*rule)(text);
      entry.flags |= KOLO_SETTING_NORMALISED;
    }
  }
  if (n.listElements && isNumber && std::isfinite(number)) {
    if (const auto* rule = elementRule(*n.listElements, parentKey)) {
      entry.normalised_number = (*rule)(number, index);
      entry.flags |= KOLO_SETTING_NORMALISED;
    }
  }
  if (rootMember) {
    if (const QStringList* ids = presetIds(n.presetIds, key)) {
      if (ids->contains(text)) entry.flags |= KOLO_SETTING_KNOWN_VALUE;
      numberText = sortedIdText(*ids);
    }
  }
  if (parentKey == QLatin1String("customSkinColors") && n.customColorRoles && n.customColorRoles->contains(key))
    entry.flags |= KOLO_SETTING_KNOWN_VALUE;
  if (parentKey == QLatin1String("hotkeys") && n.defaultHotkeys) {
    if (n.defaultHotkeys->contains(key)) entry.flags |= KOLO_SETTING_KNOWN_ACTION;
    normalizedText = normalizeKeySequenceText(text);
    if (text.trimmed().isEmpty() || !normalizedText.isEmpty()) entry.flags |= KOLO_SETTING_KEY_SEQUENCE;
  }

  if (depth < depthLimit) {
    if (value.isObject()) {
      const QJsonObject object = value.toObject();
      for (auto it = object.constBegin(); it != object.constEnd(); ++it) addValue(it.value(), it.key(), key, 0, n, depth + 1);
    } else if (value.isArray()) {
      const QJsonArray array = value.toArray();
      for (qsizetype i = 0; i < array.size(); ++i) addValue(array.at(i), QString(), key, static_cast<int>(i), n, depth + 1);
    }
  }

  entry.key = internText(key);
  entry.text = internText(text);
  entry.normalised_text = internText(normalizedText);
  entry.detail_text = internText(numberText);
  entry.end = entries_.size();
  entries_[position] = entry;
  return position;
}

}  // namespace kolo::qtquick
