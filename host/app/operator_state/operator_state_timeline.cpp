// Undo and redo of the operator's edits: the timeline's steps walk the core's
// operator history in lockstep, and any mismatch clears both.
#include "operator_state/operator_state.h"

#include "trace/session_trace.h"

#include "api/kolo_core.h"

#include <QSet>

namespace kolo::qtquick {

namespace {

struct TimelineTexts {
  const char* trace;
  const char* nothing;
  const char* refusedStopped;
  const char* refusedPlaying;
  const char* done;
  const char* conflict;
};

constexpr TimelineTexts kUndoTexts{"operator.undo", "Nothing to undo", "Could not undo %1; Session Timeline History was kept",
                                   "Stop playback before undoing %1", "Undid: %1",
                                   "Undo completed, but Session Timeline History was reset after a count conflict"};
constexpr TimelineTexts kRedoTexts{"operator.redo", "Nothing to redo", "Could not redo %1; Session Timeline History was kept",
                                   "Stop playback before redoing %1", "Redid: %1",
                                   "Redo completed, but Session Timeline History was reset after a count conflict"};

}  // namespace

void KoloQtQuickOperatorState::undo() { stepTimeline(false); }

void KoloQtQuickOperatorState::redo() { stepTimeline(true); }

void KoloQtQuickOperatorState::stepTimeline(bool forward) {
  const TimelineTexts& texts = forward ? kRedoTexts : kUndoTexts;
  writeSessionTraceEvent(QString::fromLatin1(texts.trace),
                         {{QStringLiteral("playback"), playbackStatus()},
                          {QStringLiteral("queue"), double(rows_.queueRows.size())},
                          {QStringLiteral("selected"), rows_.selectedSingerIndex}});
  if (!ensureEventEditable()) return;
  kolo::records::TimelineSteps& from = forward ? edits_.redoSteps : edits_.undoSteps;
  kolo::records::TimelineSteps& to = forward ? edits_.undoSteps : edits_.redoSteps;
  if (from.isEmpty()) {
    setStatusText(QString::fromLatin1(texts.nothing));
    return;
  }
  if (!syncTimelineOffsets()) {
    resetOperatorHistory();
    status_.status = QStringLiteral("Session Timeline History was reset after a synchronization error");
    refreshPublishedState();
    return;
  }
  const kolo::records::TimelineStep step = from.last();
  kolo_core* core = core_.get();
  // An unrecorded step changed only operator-side data: the core is not asked.
  if (step.coreEntry &&
      !(forward ? kolo_core_operator_history_redo(core) : kolo_core_operator_history_undo(core))) {
    const char* refusal = playbackStatus() == QLatin1String("stopped") ? texts.refusedStopped : texts.refusedPlaying;
    setStatusText(QString::fromLatin1(refusal).arg(step.label));
    return;
  }
  applySelectionSnapshot(forward ? step.after : step.before);
  kolo::records::moveLastTimelineStep(from, to);
  if (syncTimelineOffsets()) {
    status_.status = QString::fromLatin1(texts.done).arg(step.label);
  } else {
    resetOperatorHistory();
    status_.status = QString::fromLatin1(texts.conflict);
  }
  persistSettingsNow();
  refreshPublishedState();
}

void KoloQtQuickOperatorState::applySelectionSnapshot(const kolo::records::RotationSnapshot& snapshot) {
  kolo_core* core = core_.get();
  if (!core) return;
  QList<qint32> ids;
  for (int32_t i = 0, n = kolo_core_singer_count(core); i < n; ++i) ids.append(kolo_core_singer_id(core, i));
  const QSet<qint32> present(ids.begin(), ids.end());
  settings_.singerStates.clear();
  edits_.singerAddedAtTimes = snapshot.singerEnteredAtById;
  edits_.queuedAtTimes = snapshot.queueQueuedAtById;
  // States of singers that are gone are dropped.
  for (auto it = snapshot.singerStatusById.cbegin(); it != snapshot.singerStatusById.cend(); ++it)
    if (present.contains(it.key())) settings_.singerStates.insert(it.key(), it.value());
  const qsizetype index = ids.indexOf(snapshot.selectedSingerId);
  rows_.selectedSingerIndex =
      index >= 0 ? int(index) : (!ids.isEmpty() && snapshot.selectedSingerId != 0 ? 0 : -1);
}

}  // namespace kolo::qtquick
