#include "ads/ad_totals.h"

#include "text_boundary/text_boundary.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace kolo::qtquick {
namespace {

// Sums of values read from the file cannot overflow.
template <typename T>
T saturatingAdd(T a, T b) {
  T sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

struct CardTotals {
  qsizetype latest = 0;  // the card's texts come from its newest slot
  QJsonObject texts;
  qint32 slotCount = 0, plays = 0, playedSlots = 0, completed = 0, interrupted = 0, skipped = 0, failed = 0;
  qint64 displayMs = 0, scheduledMs = 0, observedMs = 0, unobservedMs = 0;
  bool played = false;
  qint64 lastPlayed = 0, maximumMs = 0, minimumMs = 0;
  QHash<QString, qint64> blockedMs;
};

qint64 integer(const QJsonObject& slot, const QString& key) { return slot.value(key).toInteger(); }

void takeTexts(CardTotals& card, const QJsonObject& slot) {
  for (const char* key : {"id", "title", "mediaType", "placement", "mediaPath"})
    card.texts.insert(QLatin1String(key), slot.value(QLatin1String(key)).toString());
  card.texts.insert(QStringLiteral("rotationMs"), integer(slot, QStringLiteral("rotationMs")));
}

void addSlot(CardTotals& card, const QJsonObject& slot) {
  const qint64 plays = integer(slot, QStringLiteral("plays"));
  const qint64 displayMs = integer(slot, QStringLiteral("displayMs"));
  card.slotCount = saturatingAdd<qint32>(card.slotCount, 1);
  card.plays = saturatingAdd<qint32>(card.plays, qint32(std::clamp<qint64>(plays, INT32_MIN, INT32_MAX)));
  card.displayMs = saturatingAdd(card.displayMs, displayMs);
  card.unobservedMs = saturatingAdd(card.unobservedMs, integer(slot, QStringLiteral("unobservedMs")));
  card.scheduledMs = saturatingAdd(card.scheduledMs, integer(slot, QStringLiteral("scheduledMs")));
  card.observedMs = saturatingAdd(card.observedMs, integer(slot, QStringLiteral("observedMs")));
  if (slot.value(QStringLiteral("failed")).toBool()) ++card.failed;
  const QString outcome = slot.value(QStringLiteral("outcome")).toString();
  if (outcome == QLatin1String("completed")) ++card.completed;
  if (outcome == QLatin1String("interrupted")) ++card.interrupted;
  if (outcome == QLatin1String("skipped")) ++card.skipped;
  if (plays >= 1) {
    ++card.playedSlots;
    card.lastPlayed = integer(slot, QStringLiteral("lastPlayed"));
    card.maximumMs = std::max(card.played ? card.maximumMs : 0, displayMs);
    card.minimumMs = card.played ? std::min(card.minimumMs, displayMs) : displayMs;
    card.played = true;
  }
  const QJsonObject blocked = slot.value(QStringLiteral("blockedMs")).toObject();
  for (auto it = blocked.begin(); it != blocked.end(); ++it)
    card.blockedMs[it.key()] = saturatingAdd(card.blockedMs.value(it.key()), it.value().toInteger());
}

QVariantMap totalsEntry(const CardTotals& card) {
  QVariantMap entry = card.texts.toVariantMap();
  entry.insert(QStringLiteral("rotationMs"), card.texts.value(QStringLiteral("rotationMs")).toInteger());
  entry.insert(QStringLiteral("slots"), card.slotCount);
  entry.insert(QStringLiteral("plays"), card.plays);
  entry.insert(QStringLiteral("playedSlots"), card.playedSlots);
  entry.insert(QStringLiteral("displayMs"), card.displayMs);
  entry.insert(QStringLiteral("scheduledMs"), card.scheduledMs);
  entry.insert(QStringLiteral("observedMs"), card.observedMs);
  entry.insert(QStringLiteral("unobservedMs"), card.unobservedMs);
  entry.insert(QStringLiteral("completed"), card.completed);
  entry.insert(QStringLiteral("interrupted"), card.interrupted);
  entry.insert(QStringLiteral("skipped"), card.skipped);
  entry.insert(QStringLiteral("failed"), card.failed);
  if (card.played) {
    entry.insert(QStringLiteral("lastPlayed"), card.lastPlayed);
    entry.insert(QStringLiteral("maximumMs"), card.maximumMs);
    entry.insert(QStringLiteral("minimumMs"), card.minimumMs);
  }
  QVariantMap blocked;
  for (auto it = card.blockedMs.begin(); it != card.blockedMs.end(); ++it) blocked.insert(it.key(), it.value());
  entry.insert(QStringLiteral("blockedMs"), blocked);
  entry.insert(QStringLiteral("deliveryPercent"),
               card.scheduledMs == 0 ? 0.0 : double(card.displayMs) * 100.0 / double(card.scheduledMs));
  entry.insert(QStringLiteral("averageMs"), card.plays == 0 ? qint64(0) : card.displayMs / card.plays);
  entry.insert(QStringLiteral("playsPerObservedHour"),
               card.observedMs == 0 ? 0.0 : double(card.plays) * 3600000.0 / double(card.observedMs));
  return entry;
}

const QStringList kSummaryColumns{
    "id",        "title",       "mediaType",   "placement", "mediaPath",  "slots",
    "plays",     "playedSlots", "displayMs",   "scheduledMs", "deliveryPercent", "averageMs",
    "minimumMs", "maximumMs",   "completed",   "interrupted", "skipped",   "failed",
    "observedMs", "unobservedMs", "playsPerObservedHour", "lastPlayed", "lastPlayedLocal", "blockedMs"};

const QStringList kSlotColumns{
    "id",           "title",          "mediaType",  "placement",       "mediaPath",  "session",
    "profileId",    "venueId",        "venue",      "slot",            "scheduledAt", "scheduledAtLocal",
    "observedAt",   "observedAtLocal", "firstPlayed", "firstPlayedLocal", "lastPlayed", "lastPlayedLocal",
    "endedAt",      "endedAtLocal",   "scheduledMs", "rotationMs",     "plays",      "displayMs",
    "observedMs",   "unobservedMs",   "outcome",    "state",           "reason",     "failed",
    "error",        "blockedMs",      "segments",   "segmentsTruncated"};

QString cellText(const QJsonValue& value) {
  switch (value.type()) {
    case QJsonValue::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
      // Integers stay integers: a double's text would turn times into exponents.
      const QVariant number = value.toVariant();
      if (number.typeId() == QMetaType::Double)
        return QString::number(number.toDouble(), 'g', QLocale::FloatingPointShortest);
      return QString::number(number.toLongLong());
    }
    case QJsonValue::String:
      return value.toString();
    case QJsonValue::Array:
      return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
      return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
      return {};
  }
}

QByteArray csvRow(const QJsonObject& record, const QStringList& columns) {
  QByteArray row;
  for (const QString& column : columns) {
    QString text;
    if (column.endsWith(QLatin1String("Local"))) {
      const qint64 time = record.value(column.chopped(5)).toVariant().toLongLong();
      if (time >= 1) text = QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    } else {
      text = cellText(record.value(column));
    }
    const QByteArray utf8 = text.toUtf8();
    if (!row.isEmpty()) row += ',';
    row += QByteArray::fromStdString(core::adCsvCell(std::string_view(utf8.constData(), size_t(utf8.size()))));
  }
  return row + "\r\n";
}

}  // namespace

QVariantList adDeliveryTotals(const QJsonArray& records) {
  QHash<QString, int> indexById;
  std::vector<CardTotals> cards;
  for (qsizetype i = 0; i < records.size(); ++i) {
    const QJsonObject slot = records[i].toObject();
    const QString id = slot.value(QStringLiteral("id")).toString();
    auto found = indexById.constFind(id);
    if (found == indexById.cend()) {
      found = indexById.insert(id, int(cards.size()));
      cards.emplace_back();
    }
    CardTotals& card = cards[size_t(*found)];
    card.latest = i;
    addSlot(card, slot);
  }
  for (CardTotals& card : cards) takeTexts(card, records[card.latest].toObject());
  std::stable_sort(cards.begin(), cards.end(), [](const CardTotals& a, const CardTotals& b) {
    return QString::compare(a.texts.value(QStringLiteral("title")).toString(),
                            b.texts.value(QStringLiteral("title")).toString(), Qt::CaseInsensitive) < 0;
  });
  QVariantList totals;
  totals.reserve(qsizetype(cards.size()));
  for (const CardTotals& card : cards) totals.append(totalsEntry(card));
  return totals;
}

QVariantList adDeliveryHistory(const QJsonArray& records, int count) {
  QVariantList history;
  for (qsizetype i = records.size() - 1; i >= 0 && history.size() < count; --i)
    history.append(records.at(i).toObject().toVariantMap());
  return history;
}

QByteArray adDeliveryCsv(const QJsonArray& records, bool summary) {
  const QStringList& columns = summary ? kSummaryColumns : kSlotColumns;
  QByteArray csv = columns.join(u',').toUtf8() + "\r\n";
  if (summary) {
    for (const QVariant& entry : adDeliveryTotals(records)) csv += csvRow(QJsonObject::fromVariantMap(entry.toMap()), columns);
  } else {
    for (const QJsonValue& record : records) csv += csvRow(record.toObject(), columns);
  }
  return csv;
}

}  // namespace kolo::qtquick
