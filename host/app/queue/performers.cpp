#include "queue/performers.h"

#include <QHash>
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

QVariantList partnerChoiceRows(const QList<PartnerChoice>& choices) {
  QHash<QString, int> uses;
  for (const PartnerChoice& choice : choices) ++uses[choice.name];
  QVariantList rows;
  for (const PartnerChoice& choice : choices) {
    const QString label =
        uses.value(choice.name) > 1 ? QStringLiteral("%1 (#%2)").arg(choice.name).arg(choice.id) : choice.name;
    rows.append(QVariantMap{{QStringLiteral("id"), choice.id}, {QStringLiteral("name"), choice.name},
                            {QStringLiteral("label"), label}});
  }
  return rows;
}

}  // namespace kolo::queue
