// Queue edits the operator window's panels need beyond the single-entry ones.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

namespace kolo::qtquick {

// A dragged block goes to the singer whole, as one undo step.
void KoloQtQuickOperatorState::moveQueueEntriesToSinger(const QVariantList& queueIds, int singerIndex) {
  if (!ensureEventEditable() || singerIndex < 0 || singerIndex >= singerCount()) return;
  const QList<int> ids = orderedQueueEntryIds(queueIds);
  if (ids.isEmpty()) return;
  const int singer = singerIdAt(singerIndex);
  const QString name = coreText(kolo_core_singer_name(core_.get(), singerIndex));
  const QueueMoveTexts texts{QStringLiteral("Move queued song to singer"), QStringLiteral("Move queued songs to singer"),
                             QStringLiteral("Moved queued song to %1").arg(name),
                             QStringLiteral("Moved %1 queued songs to ") + name,
                             QStringLiteral("Could not move queued songs")};
  runQueueMoves(
      ids, [this, singer](int entry) { return kolo_core_move_queue_entry_to_singer_before(core_.get(), entry, singer, 0); },
      {}, texts);
}

}  // namespace kolo::qtquick
