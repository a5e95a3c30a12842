#include "records/timeline_step.h"

#include <algorithm>

namespace kolo::records {

qint32 selectedSingerIdAt(const QList<qint32>& singerOrder, int selectedIndex) {
  return selectedIndex >= 0 && selectedIndex < singerOrder.size() ? singerOrder[selectedIndex] : 0;
}

bool selectionOrStatusesDiffer(const RotationSnapshot& before, const RotationSnapshot& after) {
  return before.selectedSingerId != after.selectedSingerId ||
         before.singerStatusById != after.singerStatusById;
}

bool coreCountsAllowStep(bool coreEntry, CoreHistoryCounts atEditStart, CoreHistoryCounts now) {
  if (!coreEntry) return now == atEditStart;
  return now.redo == 0 && now.undo > 0 && now.undo - atEditStart.undo <= 1;
}

qsizetype coreEntryStepCount(const TimelineSteps& steps) {
  return std::count_if(steps.begin(), steps.end(), [](const TimelineStep& s) { return s.coreEntry; });
}

bool timelineFitsCore(const TimelineSteps& undoSteps, const TimelineSteps& redoSteps,
                      CoreHistoryCounts core) {
  return coreEntryStepCount(undoSteps) <= core.undo && coreEntryStepCount(redoSteps) <= core.redo;
}

void pushTimelineStep(TimelineSteps& undoSteps, TimelineSteps& redoSteps, TimelineStep step) {
  redoSteps.clear();
  undoSteps.append(std::move(step));
  while (undoSteps.size() + redoSteps.size() > kTimelineStepLimit) {
    if (!undoSteps.isEmpty())
      undoSteps.removeFirst();
    else
      redoSteps.removeFirst();
  }
}

std::optional<TimelineStep> moveLastTimelineStep(TimelineSteps& from, TimelineSteps& to) {
  if (from.isEmpty()) return std::nullopt;
  TimelineStep step = from.takeLast();
  to.append(step);
  return step;
}

int dropStepsForDroppedCoreEntries(TimelineSteps& undoSteps, int droppedCoreEntries, int surplus) {
  const int absorbed = std::min(std::max(surplus, 0), std::max(droppedCoreEntries, 0));
  for (int left = droppedCoreEntries - absorbed; left > 0; --left) {
    const auto oldestCore = std::find_if(undoSteps.begin(), undoSteps.end(),
                                         [](const TimelineStep& s) { return s.coreEntry; });
    if (oldestCore == undoSteps.end()) break;
    undoSteps.erase(undoSteps.begin(), oldestCore + 1);
  }
  return surplus - absorbed;
}

SingerStatusMap restoredSingerStatuses(const SingerStatusMap& snapshotStatuses,
                                       const QList<qint32>& singerOrder) {
  SingerStatusMap kept;
  for (const qint32 id : singerOrder) {
    const auto status = snapshotStatuses.constFind(id);
    if (status != snapshotStatuses.cend()) kept.insert(id, status.value());
  }
  return kept;
}

int restoredSelectionIndex(qint32 snapshotSelectedId, const QList<qint32>& singerOrder,
                           int currentIndex) {
  const qsizetype index = snapshotSelectedId > 0 ? singerOrder.indexOf(snapshotSelectedId) : -1;
  if (index >= 0) return static_cast<int>(index);
  if (currentIndex < 0 && !singerOrder.isEmpty() && snapshotSelectedId != 0) return 0;
  return currentIndex;
}

}  // namespace kolo::records
