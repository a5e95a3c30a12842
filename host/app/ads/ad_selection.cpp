#include "ads/ad_selection.h"

#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <limits>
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

namespace {

// Local wall-clock fields of an instant.
struct LocalMoment {
  qint64 epochMs;
  uint32_t timeOfDayMs;
  int32_t weekday;  // 1 Monday to 7 Sunday
};

int64_t dueIndex(const QVariantList& cards, const std::vector<AdSlotRecord>& records, int intervalSeconds,
                 int defaultDurationSeconds, const LocalMoment& at, bool checkDuration, bool suppress) {
  const int64_t index =
      kolo_settings_ad_slot_index(records.data(), records.size(), at.epochMs, at.timeOfDayMs, at.weekday,
                                  intervalSeconds, defaultDurationSeconds, checkDuration ? 1 : 0, suppress ? 1 : 0);
  if (index >= cards.size()) throw std::logic_error("ad slot index outside the card list");
  return index;
}

AudienceAdSelection selectionAt(const QVariantList& cards, int64_t index) {
  if (index < 0) return {false, blankAudienceAdCard()};
  return {true, cards.at(index).toMap()};
}

// Local fields from the zone's offset, looked up again only past its next
// transition: a day of windows costs no zone conversion per window.
class LocalClock {
 public:
  explicit LocalClock(QTimeZone zone) : zone_(std::move(zone)) {}

  LocalMoment at(qint64 epochMs) {
    if (epochMs < validFrom_ || epochMs >= validUntil_) lookUp(epochMs);
    const qint64 local = epochMs + offsetMs_;
    const qint64 day = local >= 0 ? local / 86400000 : (local - 86399999) / 86400000;
    return {epochMs, uint32_t(local - day * 86400000), int32_t(((day % 7) + 7 + 3) % 7 + 1)};
  }

 private:
  void lookUp(qint64 epochMs) {
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(epochMs, QTimeZone::utc());
    offsetMs_ = qint64(zone_.offsetFromUtc(instant)) * 1000;
    validFrom_ = epochMs;
    validUntil_ = std::numeric_limits<qint64>::max();
    if (zone_.hasTransitions()) {
      const QTimeZone::OffsetData next = zone_.nextTransition(instant);
      if (next.atUtc.isValid()) validUntil_ = next.atUtc.toMSecsSinceEpoch();
    }
  }

  QTimeZone zone_;
  qint64 offsetMs_ = 0;
  qint64 validFrom_ = 0;
  qint64 validUntil_ = std::numeric_limits<qint64>::min();
};

}  // namespace

const std::vector<AdSlotRecord>& AdSlotRecordCache::recordsFor(const QVariantList& cards) {
  if (!built_ || cards.constData() != cards_.constData() || cards.size() != cards_.size()) {
    cards_ = cards;
    records_ = audienceAdSlotsFor(cards);
    built_ = true;
  }
  return records_;
}

AudienceAdSelection selectAudienceAdCard(const QVariantList& cards, const std::vector<AdSlotRecord>& records,
                                         int intervalSeconds, int defaultDurationSeconds, const QDateTime& t,
                                         bool checkDuration, bool suppress) {
  const LocalMoment at{t.toMSecsSinceEpoch(), uint32_t(t.time().msecsSinceStartOfDay()), t.date().dayOfWeek()};
  return selectionAt(cards,
                     dueIndex(cards, records, intervalSeconds, defaultDurationSeconds, at, checkDuration, suppress));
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
  const QTimeZone zone = now.timeZone();
  LocalClock clock(zone);
  for (qint64 start = remainder == 0 ? nowMs : nowMs - remainder + window;
       start < nowMs + 86400000 && upcoming.size() < 6; start += window) {
    const int64_t index =
        dueIndex(cards, records, intervalSeconds, defaultDurationSeconds, clock.at(start), true, false);
    if (index < 0) continue;
    const AudienceAdSelection due = selectionAt(cards, index);
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(start, zone);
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
