#include "ads/ad_selection.h"

#include <QTime>

#include <algorithm>
#include <stdexcept>

namespace kolo::qtquick {

QVariantMap blankAudienceAdCard() {
  return {{QStringLiteral("id"), QString()},
          {QStringLiteral("enabled"), true},
          {QStringLiteral("title"), QString()},
          {QStringLiteral("placement"), QStringLiteral("fullscreen")},
          {QStringLiteral("mediaType"), QStringLiteral("text")},
          {QStringLiteral("startTime"), QString()},
          {QStringLiteral("endTime"), QString()},
          {QStringLiteral("daysOfWeek"), QVariantList()},
          {QStringLiteral("text"), QString()},
          {QStringLiteral("mediaPath"), QString()},
          {QStringLiteral("durationSeconds"), 0}};
}

int32_t parseAdTimeOfDay(const QString& text) {
  QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
  if (!time.isValid()) time = QTime::fromString(text, QStringLiteral("HH:mm"));
  return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

AdSlotRecord audienceAdSlotFor(const QVariantMap& card) {
  AdSlotRecord slot{};
  slot.start_ms = parseAdTimeOfDay(card.value(QStringLiteral("startTime")).toString());
  slot.end_ms = parseAdTimeOfDay(card.value(QStringLiteral("endTime")).toString());
  slot.duration_seconds = card.value(QStringLiteral("durationSeconds")).toInt();
  const QVariantList days = card.value(QStringLiteral("daysOfWeek")).toList();
  for (const QVariant& day : days) {
    bool ok = false;
    const int d = day.toInt(&ok);
    if (ok && d >= 1 && d <= 7) slot.day_mask |= 1u << d;
  }
  const QString mediaType = card.value(QStringLiteral("mediaType")).toString();
  if (card.value(QStringLiteral("enabled")).toBool()) slot.flags |= KOLO_AD_SLOT_ENABLED;
  if (!card.value(QStringLiteral("text")).toString().isEmpty()) slot.flags |= KOLO_AD_SLOT_HAS_TEXT;
  if (!card.value(QStringLiteral("mediaPath")).toString().isEmpty()) slot.flags |= KOLO_AD_SLOT_HAS_MEDIA;
  if (mediaType == QLatin1String("image") || mediaType == QLatin1String("video"))
    slot.flags |= KOLO_AD_SLOT_VISUAL_MEDIA;
  if (!days.isEmpty()) slot.flags |= KOLO_AD_SLOT_LISTS_DAYS;
  return slot;
}

std::vector<AdSlotRecord> audienceAdSlotsFor(const QVariantList& cards) {
  std::vector<AdSlotRecord> records;
  records.reserve(cards.size());
  for (const QVariant& card : cards) records.push_back(audienceAdSlotFor(card.toMap()));
  return records;
}

AudienceAdSelection selectAudienceAdCard(const QVariantList& cards, const std::vector<AdSlotRecord>& records,
                                         int intervalSeconds, int defaultDurationSeconds, const QDateTime& t,
                                         bool checkDuration, bool suppress) {
  const int64_t index = kolo_settings_ad_slot_index(
      records.data(), records.size(), t.toMSecsSinceEpoch(), uint32_t(t.time().msecsSinceStartOfDay()),
      t.date().dayOfWeek(), intervalSeconds, defaultDurationSeconds, checkDuration ? 1 : 0, suppress ? 1 : 0);
  if (index < 0) return {false, blankAudienceAdCard()};
  if (index >= cards.size()) throw std::logic_error("ad slot index outside the card list");
  return {true, cards.at(index).toMap()};
}

AudienceAdSelection selectAudienceAdCard(const QVariantList& cards, int intervalSeconds, int defaultDurationSeconds,
                                         const QDateTime& t, bool checkDuration, bool suppress) {
  return selectAudienceAdCard(cards, audienceAdSlotsFor(cards), intervalSeconds, defaultDurationSeconds, t,
                              checkDuration, suppress);
}

AudienceAdSelection dueAudienceAdCard(const QVariantList& cards, bool suppress, int intervalSeconds,
                                      int defaultDurationSeconds, const QDateTime& t) {
  return selectAudienceAdCard(cards, intervalSeconds, defaultDurationSeconds, t, true, suppress);
}

AudienceAdSelection periodAudienceAdCard(const QVariantList& cards, int intervalSeconds, const QDateTime& t) {
  return selectAudienceAdCard(cards, intervalSeconds, 0, t, false, false);
}

QVariantList upcomingAudienceAdSlotList(const QVariantList& cards, int intervalSeconds, int defaultDurationSeconds,
                                        const QDateTime& now) {
  QVariantList upcoming;
  if (cards.isEmpty()) return upcoming;
  const int interval = kolo_settings_clamp_ad_interval(intervalSeconds);
  const qint64 window = qint64(interval) * 1000;
  const qint64 nowMs = now.toMSecsSinceEpoch();
  const qint64 remainder = ((nowMs % window) + window) % window;
  const std::vector<AdSlotRecord> records = audienceAdSlotsFor(cards);
  for (qint64 start = remainder == 0 ? nowMs : nowMs - remainder + window;
       start < nowMs + 86400000 && upcoming.size() < 6; start += window) {
    const QDateTime t = now.addMSecs(start - nowMs);
    const AudienceAdSelection due =
        selectAudienceAdCard(cards, records, intervalSeconds, defaultDurationSeconds, t, true, false);
    if (!due.found) continue;
    const int own = due.card.value(QStringLiteral("durationSeconds")).toInt();
    const int duration = own >= 1 ? own : defaultDurationSeconds;
    const QDateTime end = t.addSecs(std::min(duration, interval));
    upcoming.append(QVariantMap{
        {QStringLiteral("title"), due.card.value(QStringLiteral("title")).toString()},
        {QStringLiteral("time"), t.toString(QStringLiteral("HH:mm"))},
        {QStringLiteral("timestamp"), start},
        {QStringLiteral("when"), t.toString(QStringLiteral("ddd, MMM d \u00b7 HH:mm:ss")) + QStringLiteral(" \u2013 ") +
                                     end.toString(QStringLiteral("HH:mm:ss"))}});
  }
  return upcoming;
}

}  // namespace kolo::qtquick
