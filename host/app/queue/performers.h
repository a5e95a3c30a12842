#pragma once
// Who sings a performance: its singer and up to four partners.
#include <QList>
#include <QString>
#include <QVariantList>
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

struct PartnerChoice {
  int id = 0;
  QString name;
};

// {"id", "name", "label"} per choice; "%1 (#%2)" labels a name that more
// than one choice carries exactly.
QVariantList partnerChoiceRows(const QList<PartnerChoice>& choices);

}  // namespace kolo::queue
