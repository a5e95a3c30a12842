#include "ads/audience_ad_cards.h"

#include "settings/store_value_rules.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

#include <span>
#include <vector>

namespace kolo::qtquick {
namespace {

constexpr qsizetype kMediaPathLimit = 8192;

std::u16string units(const QString& text) { return text.toStdU16String(); }
QString text(const std::u16string& units) { return QString::fromStdU16String(units); }

QString hashedId(const QByteArray& bytes) {
  const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
  return QUuid::fromRfc4122(QByteArrayView(digest).first(16)).toString(QUuid::WithoutBraces);
}

QString cardId(const QVariantMap& map) {
  const QUuid given = QUuid::fromString(map.value(QStringLiteral("id")).toString());
  if (!given.isNull()) return given.toString(QUuid::WithoutBraces);
  return hashedId(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

QString textOr(const QVariantMap& map, const QString& key, const QString& missing = {}) {
  const auto found = map.constFind(key);
  return found == map.cend() ? missing : found->toString();
}

std::vector<int32_t> days(const QVariant& value) {
  std::vector<int32_t> list;
  const int type = value.metaType().id();
  if (type != QMetaType::QVariantList && type != QMetaType::QStringList) return list;
  for (const QVariant& day : value.toList()) list.push_back(day.toInt());
  return list;
}

}  // namespace

kolo::core::AdItemInput makeAudienceAdCardInput(const QVariantMap& map, int position) {
  kolo::core::AdItemInput input;
  const QString id = cardId(map);
  input.id = units(id);
  input.instanceId = units(hashedId((id + QString::number(position)).toUtf8()));
  const QString mediaPath = textOr(map, QStringLiteral("mediaPath"));
  input.mediaPath = units(mediaPath);
  const QUrl url(cutToUnits(mediaPath, kMediaPathLimit).trimmed(), QUrl::TolerantMode);
  const bool fileUrl = url.isLocalFile();
  if (fileUrl) input.localFilePath = units(url.toLocalFile());
  input.title = units(textOr(map, QStringLiteral("title")));
  input.startTime = units(textOr(map, QStringLiteral("startTime")));
  input.endTime = units(textOr(map, QStringLiteral("endTime")));
  input.text = units(textOr(map, QStringLiteral("text")));
  input.placement = units(textOr(map, QStringLiteral("placement"), QStringLiteral("fullscreen")));
  input.mediaType = units(textOr(map, QStringLiteral("mediaType"), QStringLiteral("text")));
  input.daysOfWeek = days(map.value(QStringLiteral("daysOfWeek")));
  input.durationSeconds = map.value(QStringLiteral("durationSeconds")).toInt();
  const bool enabled = map.value(QStringLiteral("enabled"), true).toBool();
  input.flags = (enabled ? 1u : 0u) | (fileUrl ? 2u : 0u);
  return input;
}

AudienceAdCard audienceAdCardFromNormalized(const kolo::core::AdItem& item) {
  AudienceAdCard card;
  card.id = text(item.id);
  card.enabled = item.enabled;
  card.title = text(item.title);
  card.placement = text(item.placement);
  card.mediaType = text(item.mediaType);
  card.startTime = text(item.startTime);
  card.endTime = text(item.endTime);
  for (int32_t day = 1; day <= 7; ++day) {
    if (item.weekdayMask & (1u << day)) card.daysOfWeek.append(day);
  }
  card.text = text(item.text);
  card.mediaPath = text(item.mediaPath);
  card.durationSeconds = item.durationSeconds;
  return card;
}

QList<AudienceAdCard> normalizeAudienceAdCards(const QVariantList& list) {
  std::vector<kolo::core::AdItemInput> inputs;
  for (const QVariant& element : list) {
    if (inputs.size() == kMaxAudienceAdCards) break;
    if (!element.canConvert<QVariantMap>()) continue;
    inputs.push_back(makeAudienceAdCardInput(element.toMap(), static_cast<int>(inputs.size())));
  }
  QList<AudienceAdCard> cards;
  if (inputs.empty()) return cards;
  for (const kolo::core::AdItem& item : kolo::core::admitAdCollection(inputs))
    cards.append(audienceAdCardFromNormalized(item));
  return cards;
}

QVariantMap audienceAdCardToMap(const AudienceAdCard& card) {
  QVariantList days;
  for (int32_t day : card.daysOfWeek) days.append(day);
  return {{QStringLiteral("id"), card.id},
          {QStringLiteral("enabled"), card.enabled},
          {QStringLiteral("title"), card.title},
          {QStringLiteral("placement"), card.placement},
          {QStringLiteral("mediaType"), card.mediaType},
          {QStringLiteral("startTime"), card.startTime},
          {QStringLiteral("endTime"), card.endTime},
          {QStringLiteral("durationSeconds"), card.durationSeconds},
          {QStringLiteral("daysOfWeek"), days},
          {QStringLiteral("text"), card.text},
          {QStringLiteral("mediaPath"), card.mediaPath}};
}

QVariantList audienceAdCardsToVariantList(const QList<AudienceAdCard>& cards) {
  QVariantList maps;
  maps.reserve(cards.size());
  for (const AudienceAdCard& card : cards) maps.append(audienceAdCardToMap(card));
  return maps;
}

QByteArray audienceAdCardsToJson(const QVariantList& cardMaps, QJsonDocument::JsonFormat format) {
  return QJsonDocument(QJsonArray::fromVariantList(cardMaps)).toJson(format);
}

QByteArray audienceAdCardsToJson(const QList<AudienceAdCard>& cards, QJsonDocument::JsonFormat format) {
  return audienceAdCardsToJson(audienceAdCardsToVariantList(cards), format);
}

bool sameAudienceAdCards(const QVariantList& a, const QVariantList& b) { return a == b; }

}  // namespace kolo::qtquick
