// Every singer edit is one undo step beside the core's operator history; the
// guards refuse or give way as the event requires.
#include "rotation/rotation_access.h"

#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using TimelineSteps = RotationTest;

TEST_F(TimelineSteps, CoreAndHostOnlySteps) {
  ASSERT_TRUE(state_->addSinger(QStringLiteral("Ann")));
  state_->renameSinger(0, QStringLiteral("Anna"));
  state_->updateSingerState(0, QStringLiteral("away"));
  EXPECT_EQ(stepLabels(), (QStringList{"Add singer", "Rename singer", "Set singer state"}));
  const auto& steps = access_->edits().undoSteps;
  EXPECT_TRUE(steps[1].coreEntry);
  EXPECT_FALSE(steps[2].coreEntry);  // only the host's states changed
  EXPECT_EQ(steps[2].after.singerStatusById.value(singerId(0)), QStringLiteral("Away"));
  EXPECT_EQ(state_->property("undoCount").toInt(), 3);
  EXPECT_EQ(state_->status(), QStringLiteral("Anna marked away"));

  // Marking again records nothing and says so.
  state_->updateSingerState(0, QStringLiteral("AWAY"));
  EXPECT_EQ(stepLabels().size(), 3);
  EXPECT_EQ(state_->status(), QStringLiteral("Singer is already marked away"));
}

TEST_F(TimelineSteps, OnlyTimesChangedRecordsNothing) {
  ASSERT_TRUE(state_->addSinger(QStringLiteral("Ann")));
  ASSERT_TRUE(state_->beginQueueEdit());
  access_->edits().queuedAtTimes.insert(77, kTestNow);
  EXPECT_FALSE(state_->commitQueueEdit(QStringLiteral("Nothing")));
  EXPECT_EQ(stepLabels(), QStringList{"Add singer"});
}

TEST_F(TimelineSteps, FrameMisuse) {
  EXPECT_FALSE(state_->commitQueueEdit(QStringLiteral("x")));
  state_->abortQueueEdit();
  ASSERT_TRUE(state_->beginQueueEdit());
  EXPECT_FALSE(state_->beginQueueEdit());  // never nested
  // A nested singer edit reports and changes nothing.
  EXPECT_FALSE(state_->addSinger(QStringLiteral("Bo")));
  EXPECT_EQ(state_->status(), QStringLiteral("Session Timeline History is unavailable"));
  EXPECT_EQ(state_->toastMessage(), QStringLiteral("Session Timeline History is unavailable"));
  state_->abortQueueEdit();
  EXPECT_FALSE(kolo_core_operator_history_transaction_open(core()));
  EXPECT_EQ(kolo_core_singer_count(core()), 0);
}

TEST_F(TimelineSteps, StepsNeverExceedTheLimitOrTheCore) {
  ASSERT_TRUE(state_->addSinger(QStringLiteral("Ann")));
  for (int i = 0; i < 600; ++i) state_->updateSingerState(0, i % 2 ? QStringLiteral("Ready") : QStringLiteral("Away"));
  const auto& edits = access_->edits();
  EXPECT_EQ(edits.undoSteps.size(), kolo::records::kTimelineStepLimit);
  EXPECT_EQ(state_->property("undoCount").toInt(), 512);
  EXPECT_LE(kolo::records::coreEntryStepCount(edits.undoSteps), kolo_core_operator_history_undo_count(core()));
  // The oldest went first: the add is gone.
  EXPECT_EQ(edits.undoSteps.first().label, QStringLiteral("Set singer state"));
}

TEST_F(TimelineSteps, FullCoreHistoryDropsTheOldestCoreStep) {
  ASSERT_TRUE(state_->addSinger(QStringLiteral("Ann")));
  state_->updateSingerState(0, QStringLiteral("Away"));  // host-only, before the next core step
  int renames = 0;
  // Rename until the core's undo stack stops growing.
  int previous = -1;
  while (kolo_core_operator_history_undo_count(core()) != previous && renames < 2000) {
    previous = kolo_core_operator_history_undo_count(core());
    state_->renameSinger(0, QStringLiteral("Ann %1").arg(++renames));
  }
  ASSERT_LT(renames, 2000) << "the core's history never filled";
  const auto& edits = access_->edits();
  EXPECT_LE(kolo::records::coreEntryStepCount(edits.undoSteps), kolo_core_operator_history_undo_count(core()));
  // The first core step and the host-only step before the next core step are gone.
  EXPECT_NE(edits.undoSteps.first().label, QStringLiteral("Add singer"));
  EXPECT_NE(edits.undoSteps.first().label, QStringLiteral("Set singer state"));
}

TEST_F(TimelineSteps, GuardsDuringRestoreAndIndexing) {
  access_->edits().sessionRestoreRunning = true;
  EXPECT_FALSE(state_->ensureEventEditable());
  EXPECT_EQ(state_->status(), QStringLiteral("Restoring session..."));
  QSignalSpy recovery(state_.get(), &KoloQtQuickOperatorState::recoveryStateChanged);
  // A singer edit gives up the restore and goes on.
  ASSERT_TRUE(state_->addSinger(QStringLiteral("Ann")));
  EXPECT_FALSE(access_->edits().sessionRestoreRunning);
  EXPECT_EQ(access_->edits().sessionRestoreGeneration, 1);
  EXPECT_EQ(state_->recoveryStatus(), QStringLiteral("Session restore skipped; keeping current event"));
  EXPECT_EQ(state_->toastMessage(), QStringLiteral("Session restore skipped; keeping current event"));
  EXPECT_EQ(recovery.count(), 1);

  access_->setMediaIndexing(true);
  EXPECT_FALSE(state_->ensureEventEditable());
  EXPECT_EQ(state_->status(), QStringLiteral("Wait for the current media library operation before changing the event"));
  EXPECT_TRUE(state_->addSinger(QStringLiteral("Bo")));  // singer edits ignore indexing

  access_->edits().importingDroppedSongs = true;
  EXPECT_FALSE(state_->addSinger(QStringLiteral("Cy")));
  EXPECT_EQ(state_->status(), QStringLiteral("Checking imported media..."));
  EXPECT_EQ(state_->toastMessage(), QStringLiteral("Checking imported media..."));
}

}  // namespace
}  // namespace kolo::qtquick
