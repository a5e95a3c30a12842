// Which scheduled ad card is due at a moment, and the next slots ahead. Cards
// are in their map form; the choice itself is the core's slot rule.
#pragma once

#include "ad_collection/ad_collection.h"
#include "settings/settings_values.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace kolo::qtquick {

using AdSlotRecord = kolo_ad_slot;

struct AudienceAdSelection {
  bool found = false;
  QVariantMap card;
};

// The card shown while none is due.
QVariantMap blankAudienceAdCard();

// Milliseconds since midnight of "HH:mm:ss" or "HH:mm"; -1 otherwise.
int32_t parseAdTimeOfDay(const QString& text);

AdSlotRecord audienceAdSlotFor(const QVariantMap& card);
std::vector<AdSlotRecord> audienceAdSlotsFor(const QVariantList& cards);

// Weekday and time of day are taken in t's own zone. Throws std::logic_error
// when the core names a card outside the list.
AudienceAdSelection selectAudienceAdCard(const QVariantList& cards, int intervalSeconds, int defaultDurationSeconds,
                                         const QDateTime& t, bool checkDuration, bool suppress);
AudienceAdSelection selectAudienceAdCard(const QVariantList& cards, const std::vector<AdSlotRecord>& records,
                                         int intervalSeconds, int defaultDurationSeconds, const QDateTime& t,
                                         bool checkDuration, bool suppress);

// The slot records of the last card list seen: rebuilt only when the list
// itself was changed (a held copy shares its data until then).
class AdSlotRecordCache {
 public:
  const std::vector<AdSlotRecord>& recordsFor(const QVariantList& cards);

 private:
  QVariantList cards_;
  std::vector<AdSlotRecord> records_;
  bool built_ = false;
};

AudienceAdSelection dueAudienceAdCard(const QVariantList& cards, bool suppress, int intervalSeconds,
                                      int defaultDurationSeconds, const QDateTime& t);
AudienceAdSelection periodAudienceAdCard(const QVariantList& cards, int intervalSeconds, const QDateTime& t);

// At most six slots starting within 24 hours of now, each {title, time,
// timestamp, when}.
QVariantList upcomingAudienceAdSlotList(const QVariantList& cards, int intervalSeconds, int defaultDurationSeconds,
                                        const QDateTime& now);

}  // namespace kolo::qtquick
