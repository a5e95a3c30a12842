#pragma once
// The Session Timeline History: undo and redo steps, each with the host-side
// rotation state (which the core does not keep) before and after the edit.
#include "records/singer_status.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kolo::records {

struct RotationSnapshot {
  qint32 selectedSingerId = 0;  // 0: none selected, or the index was out of range
  SingerStatusMap singerStatusById;
  QHash<qint32, qint64> singerEnteredAtById;  // ms since the epoch
  QHash<qint32, qint64> queueQueuedAtById;    // ms since the epoch, 0 when unknown
  bool operator==(const RotationSnapshot&) const = default;
};

struct TimelineStep {
  QString label;
  bool coreEntry = false;  // the edit created an entry in the core's operator history
  RotationSnapshot before;
  RotationSnapshot after;
};

using TimelineSteps = QList<TimelineStep>;

// Undo and redo steps together never exceed this.
inline constexpr qsizetype kTimelineStepLimit = 512;

struct CoreHistoryCounts {
  int undo = 0;
  int redo = 0;
  bool operator==(const CoreHistoryCounts&) const = default;
};

// The singer at `selectedIndex` of the core's order, 0 when out of range.
qint32 selectedSingerIdAt(const QList<qint32>& singerOrder, int selectedIndex);

// An edit without a core entry is recorded only when this holds.
bool selectionOrStatusesDiffer(const RotationSnapshot& before, const RotationSnapshot& after);

// Whether the core's counts allow pushing a step: with a core entry the redo
// entries are gone, undo entries exist and grew by at most one since the edit
// began; without one the counts are unchanged.
bool coreCountsAllowStep(bool coreEntry, CoreHistoryCounts atEditStart, CoreHistoryCounts now);

qsizetype coreEntryStepCount(const TimelineSteps& steps);

// Steps with a core entry never outnumber the core's entries on either side.
bool timelineFitsCore(const TimelineSteps& undoSteps, const TimelineSteps& redoSteps,
                      CoreHistoryCounts core);

// Clears the redo steps, appends, and drops the oldest steps (undo side
// first) while both lists together exceed the limit.
void pushTimelineStep(TimelineSteps& undoSteps, TimelineSteps& redoSteps, TimelineStep step);

// Undo: last undo step onto the redo list; redo: the reverse. Empty: nullopt.
std::optional<TimelineStep> moveLastTimelineStep(TimelineSteps& from, TimelineSteps& to);

// The core dropped its oldest `droppedCoreEntries` entries at its capacity:
// entries without a step (the surplus) absorb them first; for each one
// beyond, the oldest undo steps up to and including the oldest step with a
// core entry go. Returns the surplus left.
int dropStepsForDroppedCoreEntries(TimelineSteps& undoSteps, int droppedCoreEntries, int surplus);

// Restoring a snapshot: statuses only of singers still in the rotation, and
// the selection index to use (the snapshot's singer when it still exists; the
// first singer when nothing is selected and the snapshot named one; else the
// current index).
SingerStatusMap restoredSingerStatuses(const SingerStatusMap& snapshotStatuses,
                                       const QList<qint32>& singerOrder);
int restoredSelectionIndex(qint32 snapshotSelectedId, const QList<qint32>& singerOrder,
                           int currentIndex);

}  // namespace kolo::records
