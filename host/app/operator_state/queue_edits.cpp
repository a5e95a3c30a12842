// The frame of every singer and queue edit: the guards, the core's operator
// history transaction, and the undo steps kept beside the core's entries.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QDateTime>

namespace kolo::qtquick {

using kolo::records::CoreHistoryCounts;
using kolo::records::RotationSnapshot;
using kolo::records::TimelineStep;

namespace {

CoreHistoryCounts coreHistoryCounts(kolo_core* core) {
  return {kolo_core_operator_history_undo_count(core), kolo_core_operator_history_redo_count(core)};
}

}  // namespace

qint64 KoloQtQuickOperatorState::nowEpochMilliseconds() const {
  return edits_.epochMilliseconds ? edits_.epochMilliseconds() : QDateTime::currentMSecsSinceEpoch();
}

bool KoloQtQuickOperatorState::refuseWhenEventLocked() {
  if (!recoveryWriter_ || recoveryWriter_->locked()) return false;
  session_.recoveryProtected = true;
  session_.recoveryStatus = recoveryWriter_->lockMessage();
  status_.status = session_.recoveryStatus;
  emit recoveryStateChanged();
  refreshPlaybackControls();
  return true;
}

bool KoloQtQuickOperatorState::ensureEventEditable() {
  if (isShuttingDown() || !core_) return false;
  if (refuseWhenEventLocked()) return false;
  if (edits_.sessionRestoreRunning || edits_.importingDroppedSongs) {
    setStatusText(QStringLiteral("Restoring session..."));
    return false;
  }
  if (libraryState_.mediaIndexing) {
    setStatusText(QStringLiteral("Wait for the current media library operation before changing the event"));
    return false;
  }
  return true;
}

bool KoloQtQuickOperatorState::singerEditGuard() {
  if (isShuttingDown() || !core_) return false;
  if (refuseWhenEventLocked()) return false;
  if (edits_.importingDroppedSongs) {
    setStatusText(QStringLiteral("Checking imported media..."));
    return false;
  }
  if (edits_.sessionRestoreRunning) {
    // The singer edit wins: the restore's completion finds another generation.
    ++edits_.sessionRestoreGeneration;
    edits_.sessionRestoreRunning = false;
    session_.recoveryProtected = false;
    status_.status = QStringLiteral("Session restore skipped; keeping current event");
    session_.recoveryStatus = status_.status;
    emit recoveryStateChanged();
    showToast(status_.status);
  }
  return true;
}

RotationSnapshot KoloQtQuickOperatorState::selectionSnapshot() const {
  return {selectedSingerId(), settings_.singerStates, edits_.singerAddedAtTimes, edits_.queuedAtTimes};
}

bool KoloQtQuickOperatorState::beginQueueEdit() {
  if (!core_ || edits_.editOpen) return false;
  if (!syncTimelineOffsets()) resetOperatorHistory();
  const CoreHistoryCounts base = coreHistoryCounts(core_.get());
  edits_.baseUndoCount = base.undo;
  edits_.baseRedoCount = base.redo;
  edits_.editBefore = selectionSnapshot();
  if (kolo_core_operator_history_begin(core_.get()) && coreHistoryCounts(core_.get()) == base) {
    edits_.editOpen = true;
    return true;
  }
  resetOperatorHistory();
  return false;
}

void KoloQtQuickOperatorState::abortQueueEdit() {
  if (core_ && kolo_core_operator_history_transaction_open(core_.get()))
    kolo_core_operator_history_cancel(core_.get());
  edits_.editOpen = false;
}

bool KoloQtQuickOperatorState::commitQueueEdit(const QString& label) {
  if (!core_ || !edits_.editOpen) return false;
  const int rc = kolo_core_operator_history_commit(core_.get());
  RotationSnapshot after = selectionSnapshot();
  edits_.editOpen = false;
  if (rc < 0) {
    resetOperatorHistory();
    return false;
  }
  if (rc == 0 && !kolo::records::selectionOrStatusesDiffer(edits_.editBefore, after)) return false;
  if (pushUndoStep({label, rc == 1, edits_.editBefore, std::move(after)})) return true;
  resetOperatorHistory();
  return false;
}

bool KoloQtQuickOperatorState::pushUndoStep(TimelineStep step) {
  const CoreHistoryCounts now = coreHistoryCounts(core_.get());
  const CoreHistoryCounts base{edits_.baseUndoCount, edits_.baseRedoCount};
  if (!kolo::records::coreCountsAllowStep(step.coreEntry, base, now)) return false;
  if (step.coreEntry) {
    // The core drops its oldest entries at capacity; their steps go too.
    const int dropped = std::max(base.undo - now.undo + 1, 0);
    kolo::records::dropStepsForDroppedCoreEntries(edits_.undoSteps, dropped, edits_.undoOffset);
  }
  kolo::records::pushTimelineStep(edits_.undoSteps, edits_.redoSteps, std::move(step));
  return syncTimelineOffsets();
}

bool KoloQtQuickOperatorState::syncTimelineOffsets() {
  if (!core_) return false;
  const CoreHistoryCounts counts = coreHistoryCounts(core_.get());
  if (!kolo::records::timelineFitsCore(edits_.undoSteps, edits_.redoSteps, counts)) return false;
  edits_.undoOffset = counts.undo - int(kolo::records::coreEntryStepCount(edits_.undoSteps));
  edits_.redoOffset = counts.redo - int(kolo::records::coreEntryStepCount(edits_.redoSteps));
  return true;
}

void KoloQtQuickOperatorState::resetOperatorHistory() {
  if (core_) {
    if (kolo_core_operator_history_transaction_open(core_.get())) kolo_core_operator_history_cancel(core_.get());
    kolo_core_operator_history_clear(core_.get());
  }
  edits_.undoSteps.clear();
  edits_.redoSteps.clear();
  edits_.editOpen = false;
  edits_.undoOffset = 0;
  edits_.redoOffset = 0;
}

// Step 3 of every frame: the edit could not begin.
void KoloQtQuickOperatorState::reportTimelineUnavailable(bool toast) {
  status_.status = QStringLiteral("Session Timeline History is unavailable");
  if (toast) showToast(status_.status);
  emit changed();
}

}  // namespace kolo::qtquick
