#include "queue/performers.h"

#include <QStringList>
#include <QVariantList>

namespace kolo::queue {

QVariantMap performerRecord(const QString& singerName, const QList<PartnerSlot>& partnerSlots, bool emptyIdEnds) {
  QStringList names;
  if (!singerName.isEmpty()) names.append(singerName);
  QVariantList partners;
  for (const PartnerSlot& slot : partnerSlots.first(std::min<qsizetype>(partnerSlots.size(), kPartnerSlotCount))) {
    if (slot.singerId == 0 && (emptyIdEnds || slot.name.isEmpty())) break;
    partners.append(QVariantMap{{QStringLiteral("singerId"), slot.singerId}, {QStringLiteral("singer"), slot.name}});
    names.append(slot.name);
  }
  return {{QStringLiteral("partners"), partners}, {QStringLiteral("performers"), names.join(QStringLiteral(" & "))}};
}

}  // namespace kolo::queue
