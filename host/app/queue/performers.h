#pragma once
// Who sings a performance: its singer and up to four partners.
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kolo::queue {

struct PartnerSlot {
  int singerId = 0;
  QString name;
};

inline constexpr int kPartnerSlotCount = 4;

// {"partners": [{"singerId", "singer"}...], "performers": names joined by
// " & "}. Queued and current performances end their partnerSlots at an id of 0;
// a history slot ends only at an id of 0 without a name.
QVariantMap performerRecord(const QString& singerName, const QList<PartnerSlot>& partnerSlots, bool emptyIdEnds);

}  // namespace kolo::queue
