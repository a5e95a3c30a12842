#include "records/timeline_step.h"

#include <gtest/gtest.h>

namespace kolo::records {
namespace {

TimelineStep step(const QString& label, bool coreEntry = true) { return {label, coreEntry, {}, {}}; }

QStringList labels(const TimelineSteps& steps) {
  QStringList names;
  for (const TimelineStep& s : steps) names << s.label;
  return names;
}

TEST(TimelineHistory, FiveHundredThirteenEditsKeepTheNewest512) {
  TimelineSteps undo, redo;
  for (int edit = 1; edit <= 513; ++edit) pushTimelineStep(undo, redo, step(QString::number(edit)));
  EXPECT_EQ(undo.size(), 512);
  EXPECT_EQ(undo.first().label, "2") << "the first edit can no longer be undone";
  EXPECT_EQ(undo.last().label, "513");
}

TEST(TimelineHistory, UndoRedoMoveTheLastStepAndANewEditEmptiesRedo) {
  TimelineSteps undo, redo;
  pushTimelineStep(undo, redo, step("a"));
  pushTimelineStep(undo, redo, step("b"));
  EXPECT_EQ(moveLastTimelineStep(undo, redo)->label, "b");
  EXPECT_EQ(moveLastTimelineStep(undo, redo)->label, "a");
  EXPECT_FALSE(moveLastTimelineStep(undo, redo).has_value());
  EXPECT_EQ(labels(redo), (QStringList{"b", "a"}));
  EXPECT_EQ(moveLastTimelineStep(redo, undo)->label, "a");
  EXPECT_EQ(labels(undo), (QStringList{"a"}));

  pushTimelineStep(undo, redo, step("c"));
  EXPECT_TRUE(redo.isEmpty());
  EXPECT_EQ(labels(undo), (QStringList{"a", "c"}));
}

TEST(TimelineHistory, PushAdmissionFollowsTheCoreCounts) {
  const struct {
    const char* name;
    bool coreEntry;
    CoreHistoryCounts start, now;
    bool allowed;
  } cases[] = {
      {"core entry added", true, {2, 0}, {3, 0}, true},
      {"core entry at capacity (count unchanged)", true, {5, 0}, {5, 0}, true},
      {"core entry with redo left", true, {2, 1}, {3, 1}, false},
      {"core entry but no undo entry", true, {0, 0}, {0, 0}, false},
      {"core entry grew by two", true, {2, 0}, {4, 0}, false},
      {"host-only edit, counts unchanged", false, {2, 1}, {2, 1}, true},
      {"host-only edit, core changed", false, {2, 1}, {3, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(coreCountsAllowStep(c.coreEntry, c.start, c.now), c.allowed) << c.name;
}

TEST(TimelineHistory, StepsWithCoreEntriesNeverOutnumberTheCore) {
  const TimelineSteps undo{step("a"), step("b", false), step("c")};
  const TimelineSteps redo{step("d")};
  EXPECT_TRUE(timelineFitsCore(undo, redo, {2, 1}));
  EXPECT_TRUE(timelineFitsCore(undo, redo, {5, 3})) << "core entries without a step are tolerated";
  EXPECT_FALSE(timelineFitsCore(undo, redo, {1, 1}));
  EXPECT_FALSE(timelineFitsCore(undo, redo, {2, 0}));
}

TEST(TimelineHistory, DroppedCoreEntriesTakeStepsOnlyBeyondTheSurplus) {
  const struct {
    const char* name;
    int dropped, surplus;
    QStringList left;
    int surplusLeft;
  } cases[] = {
      {"surplus absorbs all", 2, 3, {"h1", "c1", "h2", "c2"}, 1},
      {"one beyond the surplus", 2, 1, {"h2", "c2"}, 0},
      {"two beyond", 2, 0, {}, 0},
      {"more than there are steps", 5, 0, {}, 0},
  };
  for (const auto& c : cases) {
    TimelineSteps undo{step("h1", false), step("c1"), step("h2", false), step("c2")};
    EXPECT_EQ(dropStepsForDroppedCoreEntries(undo, c.dropped, c.surplus), c.surplusLeft) << c.name;
    EXPECT_EQ(labels(undo), c.left) << c.name;
  }
}

TEST(RotationSnapshot, OnlySelectionAndStatusesDecideAHostOnlyStep) {
  RotationSnapshot before{3, {{3, kStatusAway}}, {{3, 100}}, {{9, 200}}};
  RotationSnapshot after = before;
  after.singerEnteredAtById.insert(4, 500);
  after.queueQueuedAtById.clear();
  EXPECT_FALSE(selectionOrStatusesDiffer(before, after));
  after.singerStatusById[3] = kStatusSkipped;
  EXPECT_TRUE(selectionOrStatusesDiffer(before, after));
  after = before;
  after.selectedSingerId = 4;
  EXPECT_TRUE(selectionOrStatusesDiffer(before, after));
}

TEST(RotationSnapshot, CapturedSelectionIsZeroOutOfRange) {
  const QList<qint32> order{4, 8};
  EXPECT_EQ(selectedSingerIdAt(order, 1), 8);
  EXPECT_EQ(selectedSingerIdAt(order, 2), 0);
  EXPECT_EQ(selectedSingerIdAt(order, -1), 0);
}

TEST(RotationSnapshot, RestoreKeepsStatusesOfSingersStillInTheRotation) {
  const SingerStatusMap saved{{1, kStatusAway}, {2, kStatusSkipped}, {3, kStatusAway}};
  EXPECT_EQ(restoredSingerStatuses(saved, {3, 1, 5}), (SingerStatusMap{{1, kStatusAway}, {3, kStatusAway}}));
}

TEST(RotationSnapshot, RestoredSelection) {
  const struct {
    const char* name;
    qint32 savedId;
    QList<qint32> order;
    int current;
    int expected;
  } cases[] = {
      {"saved singer still there", 7, {5, 7}, 0, 1},
      {"saved singer deleted, selection kept", 9, {5, 7}, 1, 1},
      {"saved singer deleted, nothing selected", 9, {5, 7}, -1, 0},
      {"nothing saved, nothing selected", 0, {5, 7}, -1, -1},
      {"saved singer deleted, rotation empty", 9, {}, -1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(restoredSelectionIndex(c.savedId, c.order, c.current), c.expected) << c.name;
}

}  // namespace
}  // namespace kolo::records
