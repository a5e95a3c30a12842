// Moving, removing and clearing queued songs. A move that changes the live
// singer's next song while the loaded performance waits to start makes that
// song its replacement.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <algorithm>

namespace kolo::qtquick {

namespace {

QueueMoveTexts moveTexts(const char* suffix, const char* failed) {
  const QString s = QString::fromLatin1(suffix);
  return {QStringLiteral("Move queued song") + s, QStringLiteral("Move queued songs") + s,
          QStringLiteral("Moved queued song") + s, QStringLiteral("Moved %1 queued songs") + s,
          QString::fromLatin1(failed)};
}

}  // namespace

QHash<int, int> KoloQtQuickOperatorState::snapshotFirstQueuedEntries(const QList<int>& singerIds) const {
  QHash<int, int> firsts;
  for (const int singer : singerIds)
    if (!firsts.contains(singer)) firsts.insert(singer, firstQueueEntryIdOfSinger(singer));
  return firsts;
}

void KoloQtQuickOperatorState::checkReplacementEntry(int singerId, int previousFirstId) {
  const int first = firstQueueEntryIdOfSinger(singerId);
  if (first == previousFirstId) return;
  if (singerId == kolo_core_current_singer_id(core_.get()) &&
      coreText(kolo_core_playback_status(core_.get())) == QLatin1String("stopped") && !loaded_.completed)
    loaded_.replacementQueueEntryId = first;
}

QList<int> KoloQtQuickOperatorState::singersOfEntries(const QList<int>& queueIds) const {
  QList<int> singers;
  for (const int id : queueIds)
    if (const int index = queueIndexOfEntry(id); index >= 0)
      singers.append(kolo_core_queue_entry_singer_id(core_.get(), index));
  return singers;
}

// One edit over `ids` in the given order; each id still queued is moved by
// `move`. Commits the successful moves as one step.
void KoloQtQuickOperatorState::runQueueMoves(const QList<int>& ids, const std::function<bool(int)>& move,
                                             const QList<int>& checkedSingers, const QueueMoveTexts& texts) {
  const QHash<int, int> firsts = snapshotFirstQueuedEntries(checkedSingers);
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  int moved = 0;
  for (const int id : ids)
    if (queueIndexOfEntry(id) >= 0 && move(id)) ++moved;
  if (moved == 0) {
    abortQueueEdit();
    status_.status = texts.failed;
  } else {
    for (auto it = firsts.cbegin(); it != firsts.cend(); ++it) checkReplacementEntry(it.key(), it.value());
    commitQueueEdit(moved == 1 ? texts.labelOne : texts.labelMany);
    status_.status = moved == 1 ? texts.doneOne : texts.doneMany.arg(moved);
  }
  refreshRotationProjection();
}

int KoloQtQuickOperatorState::queueEntryIdAt(int index) const {
  return core_ && index >= 0 && index < kolo_core_queue_count(core_.get()) ? kolo_core_queue_entry_id(core_.get(), index)
                                                                           : 0;
}

void KoloQtQuickOperatorState::moveQueueEntry(int index, int direction) {
  if (!ensureEventEditable() || direction == 0) return;
  if (const int id = queueEntryIdAt(index); id > 0)
    runQueueMoves({id}, [this, direction](int entry) { return kolo_core_move_queue_entry(core_.get(), entry, direction); },
                  singersOfEntries({id}), moveTexts("", "Could not move queued song"));
}

void KoloQtQuickOperatorState::moveQueueEntries(const QVariantList& queueIds, int direction) {
  if (!ensureEventEditable() || direction == 0) return;
  QList<int> ids = orderedQueueEntryIds(queueIds);
  if (ids.isEmpty()) return;
  // Last first downwards, so the selection keeps its order.
  if (direction > 0) std::reverse(ids.begin(), ids.end());
  runQueueMoves(ids, [this, direction](int entry) { return kolo_core_move_queue_entry(core_.get(), entry, direction); },
                singersOfEntries(ids), moveTexts("", "Could not move queued songs"));
}

// The target of a move before a row: that row's singer and entry, else the
// selected singer after their last entry.
std::pair<int, int> KoloQtQuickOperatorState::moveTarget(int targetIndex) const {
  if (const int id = queueEntryIdAt(targetIndex); id > 0)
    return {kolo_core_queue_entry_singer_id(core_.get(), targetIndex), id};
  return {selectedSingerId(), 0};
}

void KoloQtQuickOperatorState::moveQueueEntryBefore(int sourceIndex, int targetIndex) {
  if (!ensureEventEditable()) return;
  const int id = queueEntryIdAt(sourceIndex);
  const auto [singer, before] = moveTarget(targetIndex);
  if (id <= 0 || singer <= 0 || id == before) return;
  runQueueMoves(
      {id},
      [this, singer, before](int entry) {
        return kolo_core_move_queue_entry_to_singer_before(core_.get(), entry, singer, before);
      },
      {singer}, moveTexts("", "Could not move queued song"));
}

void KoloQtQuickOperatorState::moveQueueEntriesBefore(const QVariantList& queueIds, int targetIndex) {
  if (!ensureEventEditable()) return;
  const QList<int> ids = orderedQueueEntryIds(queueIds);
  const auto [singer, before] = moveTarget(targetIndex);
  if (ids.isEmpty() || singer <= 0 || ids.contains(before)) return;
  runQueueMoves(
      ids,
      [this, singer, before](int entry) {
        return kolo_core_move_queue_entry_to_singer_before(core_.get(), entry, singer, before);
      },
      singersOfEntries(ids), moveTexts("", "Could not move queued songs"));
}

void KoloQtQuickOperatorState::moveQueueEntryToTop(int index) {
  if (!ensureEventEditable()) return;
  if (const int id = queueEntryIdAt(index); id > 0)
    runQueueMoves({id}, [this](int entry) { return kolo_core_move_queue_entry_to_top(core_.get(), entry); },
                  singersOfEntries({id}), moveTexts(" to top", "Could not move queued song"));
}

void KoloQtQuickOperatorState::moveQueueEntriesToTop(const QVariantList& queueIds) {
  if (!ensureEventEditable()) return;
  QList<int> ids = orderedQueueEntryIds(queueIds);
  if (ids.isEmpty()) return;
  std::reverse(ids.begin(), ids.end());
  runQueueMoves(ids, [this](int entry) { return kolo_core_move_queue_entry_to_top(core_.get(), entry); },
                singersOfEntries(ids), moveTexts(" to top", "Could not move queued songs"));
}

void KoloQtQuickOperatorState::moveQueueEntriesToBottom(const QVariantList& queueIds) {
  if (!ensureEventEditable()) return;
  const QList<int> ids = orderedQueueEntryIds(queueIds);
  if (ids.isEmpty()) return;
  runQueueMoves(
      ids,
      [this](int entry) {
        const int singer = kolo_core_queue_entry_singer_id(core_.get(), queueIndexOfEntry(entry));
        return singer > 0 && kolo_core_move_queue_entry_to_singer_before(core_.get(), entry, singer, 0);
      },
      singersOfEntries(ids), moveTexts(" to bottom", "Could not move queued songs"));
}

void KoloQtQuickOperatorState::moveQueueEntryToSinger(int index, int singerIndex) {
  if (!ensureEventEditable() || singerIndex < 0 || singerIndex >= singerCount()) return;
  const int id = queueEntryIdAt(index);
  if (id <= 0) return;
  const int singer = singerIdAt(singerIndex);
  const QString name = coreText(kolo_core_singer_name(core_.get(), singerIndex));
  QueueMoveTexts texts = moveTexts(" to singer", "Could not move queued song");
  texts.doneOne = QStringLiteral("Moved queued song to %1").arg(name);
  runQueueMoves(
      {id}, [this, singer](int entry) { return kolo_core_move_queue_entry_to_singer_before(core_.get(), entry, singer, 0); },
      {}, texts);
}

// Removes the ids in order, dropping their queued times; returns how many went.
int KoloQtQuickOperatorState::removeQueueEntryIds(const QList<int>& ids) {
  int removed = 0;
  for (const int id : ids) {
    if (!kolo_core_remove_queue_entry(core_.get(), id)) continue;
    edits_.queuedAtTimes.remove(id);
    ++removed;
  }
  return removed;
}

void KoloQtQuickOperatorState::removeQueueEntry(int index) {
  if (!ensureEventEditable()) return;
  const int id = queueEntryIdAt(index);
  if (id <= 0) return;
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  if (removeQueueEntryIds({id}) == 1) {
    commitQueueEdit(QStringLiteral("Remove queued song"));
    status_.status = QStringLiteral("Removed queued song");
  } else {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not remove queued song");
  }
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::removeQueueEntries(const QVariantList& queueIds) {
  if (!ensureEventEditable()) return;
  const bool withCurrent = std::any_of(queueIds.begin(), queueIds.end(), [](const QVariant& v) { return v.toInt() < 0; });
  const QList<int> ids = orderedQueueEntryIds(queueIds);
  const bool removeCurrent = withCurrent && !playback_.currentPath.isEmpty();
  if (ids.isEmpty() && !removeCurrent) return;
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  int removed = 0;
  if (removeCurrent) {
    const QString status = playbackStatus();
    if (status == QLatin1String("playing") || status == QLatin1String("paused")) kolo_core_stop(core_.get());
    kolo_core_clear_current(core_.get());
    loaded_ = LoadedPerformance{};
    playback_.positionMilliseconds = 0;
    playback_.pendingSeekMilliseconds = 0;
    ++removed;
  }
  removed += removeQueueEntryIds(ids);
  if (removed == 0) {
    abortQueueEdit();
    status_.status = QStringLiteral("Could not remove queued songs");
  } else {
    commitQueueEdit(removed == 1 ? QStringLiteral("Remove queued song") : QStringLiteral("Remove queued songs"));
    status_.status =
        removed == 1 ? QStringLiteral("Removed queued song") : QStringLiteral("Removed %1 queued songs").arg(removed);
  }
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::clearQueue() {
  if (!ensureEventEditable()) return;
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  kolo_core_clear_queue(core_.get());
  edits_.queuedAtTimes.clear();
  commitQueueEdit(QStringLiteral("Clear queue"));
  status_.status = QStringLiteral("Queue cleared");
  refreshRotationProjection();
}

void KoloQtQuickOperatorState::clearSingerQueue(int index) {
  if (!singerEditGuard() || index < 0 || index >= singerCount()) return;
  const int singer = singerIdAt(index);
  QList<int> ids;
  for (int i = 0; i < kolo_core_queue_count(core_.get()); ++i)
    if (kolo_core_queue_entry_singer_id(core_.get(), i) == singer) ids.append(kolo_core_queue_entry_id(core_.get(), i));
  if (ids.isEmpty()) {
    setStatusText(QStringLiteral("Singer has no queued songs"));
    return;
  }
  if (!beginQueueEdit()) {
    reportTimelineUnavailable(false);
    return;
  }
  const int removed = removeQueueEntryIds(ids);
  if (removed == 0)
    abortQueueEdit();
  else
    commitQueueEdit(QStringLiteral("Clear singer queue"));
  status_.status = QStringLiteral("Cleared %1 queued song%2").arg(removed).arg(removed == 1 ? QString() : QStringLiteral("s"));
  refreshRotationProjection();
}

}  // namespace kolo::qtquick
