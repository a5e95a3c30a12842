// Showing the media behind queue rows on the desktop.
#include "operator_state/operator_state.h"

#include "file_manager/file_manager.h"
#include "queue/file_reveal.h"
#include "queue/queue_lookups.h"

#include "api/kolo_core.h"

#include <QSet>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::revealTargets(const QStringList& targets) {
  if (revealOpener_)
    revealOpener_(targets);
  else
    showInFileManager(targets);
}

void KoloQtQuickOperatorState::revealQueueEntry(int index) {
  if (!core_ || index < 0 || index >= kolo_core_queue_count(core_.get())) return;
  revealTargets({kolo::queue::revealTarget(coreText(kolo_core_queue_entry_path(core_.get(), index)))});
  setStatusText(QStringLiteral("Opened queued media location"));
}

void KoloQtQuickOperatorState::revealQueueEntries(const QVariantList& queueIds) {
  const bool withCurrent = std::any_of(queueIds.begin(), queueIds.end(), [](const QVariant& v) { return v.toInt() < 0; });
  const QList<int> ids = orderedQueueEntryIds(queueIds);
  const bool current = withCurrent && !playback_.currentPath.isEmpty();
  if (ids.isEmpty() && !current) return;
  QStringList targets;
  const auto add = [&targets](const QString& target) {
    if (!target.isEmpty() && !targets.contains(target)) targets.append(target);
  };
  if (current) add(kolo::queue::revealTarget(playback_.currentPath));
  for (const int id : ids)
    if (const int index = queueIndexOfEntry(id); index >= 0)
      add(kolo::queue::revealTarget(coreText(kolo_core_queue_entry_path(core_.get(), index))));
  if (targets.isEmpty()) return;
  revealTargets(targets);
  setStatusText(targets.size() == 1 ? QStringLiteral("Opened queued media location")
                                    : QStringLiteral("Opened %1 queued media locations").arg(targets.size()));
}

}  // namespace kolo::qtquick
