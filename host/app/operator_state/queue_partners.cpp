// Performance partners of a queued song: the editor's data and the edit.
#include "operator_state/operator_state.h"

#include "queue/performers.h"
#include "queue/queue_lookups.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {

QVariantMap KoloQtQuickOperatorState::queuedPerformancePartners(int queueId) const {
  const int index = queueIndexOfEntry(queueId);
  if (index < 0) return {{QStringLiteral("valid"), false}};
  kolo_core* core = core_.get();
  const int primaryId = kolo_core_queue_entry_singer_id(core, index);
  QVariantMap record = performersForQueueEntry(0, index);
  record.insert(QStringLiteral("valid"), true);
  record.insert(QStringLiteral("primaryId"), primaryId);
  record.insert(QStringLiteral("primary"), coreText(kolo_core_queue_entry_singer_name(core, index)));
  QList<kolo::queue::PartnerChoice> choices;
  for (int i = 0, n = singerCount(); i < n; ++i)
    if (const int id = kolo_core_singer_id(core, i); id != primaryId)
      choices.append({id, coreText(kolo_core_singer_name(core, i))});
  record.insert(QStringLiteral("choices"), kolo::queue::partnerChoiceRows(choices));
  return record;
}

bool KoloQtQuickOperatorState::setQueuedPerformancePartners(int queueId, const QVariantList& singerIds) {
  if (!ensureEventEditable()) return false;
  if (singerIds.size() > kolo::queue::kPartnerSlotCount || queueIndexOfEntry(queueId) < 0) return false;
  QList<uint32_t> partners;
  for (const QVariant& value : singerIds) {
    const int id = kolo::queue::wholePositiveId(value);
    if (id <= 0) return false;
    partners.append(uint32_t(id));
  }
  if (!beginQueueEdit()) return false;
  const bool accepted = kolo_core_set_queue_entry_partners(core_.get(), queueId, partners.constData(), int(partners.size()));
  if (accepted) {
    commitQueueEdit(QStringLiteral("Change performance partners"));
    status_.status = QStringLiteral("Performance partners updated");
  } else {
    abortQueueEdit();
  }
  refreshRotationProjection();
  return accepted;
}

}  // namespace kolo::qtquick
