// Adding, placing, deleting, renaming, moving and selecting singers.
#include "rotation/rotation_access.h"

#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using SingerManagement = RotationTest;

TEST_F(SingerManagement, AddCleansNamesAndFindsDuplicates) {
  access_->setAutoOpenPicker(true);
  QSignalSpy picker(state_.get(), &KoloQtQuickOperatorState::songSearchRequested);
  ASSERT_TRUE(state_->addSinger(QStringLiteral("  mARY   jANE ")));
  EXPECT_EQ(singerNames(), QStringList{"Mary Jane"});
  EXPECT_EQ(state_->status(), QStringLiteral("Added singer Mary Jane"));
  EXPECT_EQ(state_->selectedSingerIndex(), 0);
  EXPECT_EQ(access_->edits().singerAddedAtTimes.value(singerId(0)), kTestNow);
  EXPECT_EQ(picker.count(), 1);

  ASSERT_TRUE(state_->addSinger(QStringLiteral("Bo")));
  EXPECT_EQ(state_->selectedSingerIndex(), 1);
  // A name that differs only in case and spacing selects the existing singer.
  EXPECT_TRUE(state_->addSinger(QStringLiteral("mary  jane")));
  EXPECT_EQ(state_->selectedSingerIndex(), 0);
  EXPECT_EQ(state_->status(), QStringLiteral("Mary Jane is already in the singer rotation"));
  EXPECT_EQ(stepLabels(), (QStringList{"Add singer", "Add singer"}));

  EXPECT_FALSE(state_->addSinger(QStringLiteral(" \t ")));
  EXPECT_EQ(kolo_core_singer_count(core()), 2);
}

TEST_F(SingerManagement, CoreRefusalIsReportedAndRecordsNothing) {
  for (int i = kolo_core_singer_count(core()); i < 10000; ++i)
    ASSERT_GT(kolo_core_add_singer(core(), QByteArray::number(i).constData()), 0);
  EXPECT_FALSE(state_->addSinger(QStringLiteral("One too many")));
  EXPECT_EQ(state_->status(), QStringLiteral("Could not add singer"));
  EXPECT_EQ(state_->toastMessage(), QStringLiteral("Could not add singer"));
  EXPECT_TRUE(access_->edits().undoSteps.isEmpty());
  EXPECT_FALSE(kolo_core_operator_history_transaction_open(core()));
  // A name over the core's text limit is refused the same way.
  EXPECT_FALSE(state_->addSinger(QString(32 * 1024 + 1, u'x')));
}

TEST_F(SingerManagement, InsertModesPlaceTheNewSinger) {
  const struct {
    const char* mode;
    QStringList expected;
  } cases[] = {
      {"half", {"A", "B", "N", "C", "D"}},
      {"alwaysLast", {"A", "B", "C", "D", "N"}},
      {"fair", {"A", "B", "N", "C", "D"}},  // nobody sang yet: like half
  };
  for (const auto& c : cases) {
    // A new event empties the history, as starting one does.
    kolo_core_reset_event(core());
    state_->resetOperatorHistory();
    state_->setSingerRotationInsertMode(QStringLiteral("alwaysLast"));
    for (const char* name : {"A", "B", "C", "D"}) kolo_core_add_singer(core(), name);
    state_->setSingerRotationInsertMode(QString::fromUtf8(c.mode));
    ASSERT_TRUE(state_->addSinger(QStringLiteral("N"))) << c.mode;
    EXPECT_EQ(singerNames(), c.expected) << c.mode;
  }
}

TEST_F(SingerManagement, FairPlacementFollowsPerformances) {
  for (const char* name : {"A", "B", "C", "D"}) kolo_core_add_singer(core(), name);
  const int counts[] = {2, 1, 1, 2};
  for (int i = 0; i < 4; ++i)
    for (int n = 0; n < counts[i]; ++n)
      kolo_core_append_history_entry(core(), "/m/x.mp3", "X", "Y", singerId(i), "x", 1.0);
  state_->setSingerRotationInsertMode(QStringLiteral("fair"));
  EXPECT_EQ(state_->status(), QStringLiteral("New singers use fair rotation placement"));
  ASSERT_TRUE(state_->addSinger(QStringLiteral("N")));
  EXPECT_EQ(singerNames(), (QStringList{"A", "B", "N", "C", "D"}));
}

TEST_F(SingerManagement, InsertModeSetting) {
  state_->setProperty("singerRotationInsertMode", QStringLiteral("Fair"));
  EXPECT_EQ(state_->singerRotationInsertMode(), QStringLiteral("half"));
  state_->setProperty("singerRotationInsertMode", QStringLiteral("alwaysLast"));
  EXPECT_EQ(state_->status(), QStringLiteral("New singers are added last"));
}

TEST_F(SingerManagement, MovesKeepTheSelection) {
  for (const char* name : {"A", "B", "C"}) ASSERT_GT(kolo_core_add_singer(core(), name), 0);
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(0);
  state_->moveSinger(0, -1);
  state_->moveSinger(2, 1);
  state_->moveSingerBefore(1, 2);
  state_->moveSingerBefore(1, 1);
  EXPECT_TRUE(access_->edits().undoSteps.isEmpty());
  state_->moveSinger(0, 1);
  EXPECT_EQ(singerNames(), (QStringList{"B", "A", "C"}));
  EXPECT_EQ(state_->selectedSingerIndex(), 1);  // still A
  state_->moveSingerBefore(0, 99);              // clamped: to the end
  EXPECT_EQ(singerNames(), (QStringList{"A", "C", "B"}));
  EXPECT_EQ(stepLabels(), (QStringList{"Move singer", "Move singer"}));
  EXPECT_EQ(state_->status(), QStringLiteral("Moved singer"));
}

TEST_F(SingerManagement, DeleteForgetsTheSingersHostState) {
  const int song = addSong(QStringLiteral("One"));
  for (const char* name : {"A", "B", "C"}) kolo_core_add_singer(core(), name);
  const int entry = kolo_core_enqueue_for_singer(core(), song, singerId(2));
  access_->edits().queuedAtTimes.insert(entry, kTestNow);
  access_->singerStates().insert(singerId(2), QStringLiteral("Away"));
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(2);
  QSignalSpy selection(state_.get(), &KoloQtQuickOperatorState::singerSelectionChanged);
  const int removed = singerId(2);
  state_->deleteSinger(2);
  EXPECT_EQ(singerNames(), (QStringList{"A", "B"}));
  EXPECT_FALSE(access_->singerStates().contains(removed));
  EXPECT_FALSE(access_->edits().queuedAtTimes.contains(entry));
  EXPECT_EQ(state_->selectedSingerIndex(), 1);
  EXPECT_EQ(selection.count(), 1);
  EXPECT_EQ(stepLabels(), QStringList{"Delete singer"});
  EXPECT_EQ(state_->status(), QStringLiteral("Deleted singer"));
  state_->deleteSinger(5);
  state_->deleteSinger(-1);
  EXPECT_EQ(stepLabels().size(), 1);
}

TEST_F(SingerManagement, RenameTrimsOnly) {
  kolo_core_add_singer(core(), "A");
  state_->renameSinger(0, QStringLiteral("  "));
  EXPECT_TRUE(access_->edits().undoSteps.isEmpty());
  state_->renameSinger(0, QStringLiteral("  lower  case "));
  EXPECT_EQ(singerNames(), QStringList{"lower  case"});
  EXPECT_EQ(state_->status(), QStringLiteral("Renamed singer"));
}

TEST_F(SingerManagement, SelectionOutOfRangeIsNone) {
  for (const char* name : {"A", "B", "C"}) kolo_core_add_singer(core(), name);
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(1);
  QSignalSpy selection(state_.get(), &KoloQtQuickOperatorState::singerSelectionChanged);
  state_->setSelectedSingerIndex(99);
  EXPECT_EQ(state_->selectedSingerIndex(), -1);
  EXPECT_EQ(selection.count(), 1);
  state_->selectSingerById(-4);
  state_->selectSingerById(12345);
  EXPECT_EQ(state_->selectedSingerIndex(), -1);
}

TEST_F(SingerManagement, WithoutAVenueNothingIsRestorable) {
  EXPECT_EQ(state_->restorableSingerQueueCount(QStringLiteral("Ann")), 0);
  QSignalSpy picker(state_.get(), &KoloQtQuickOperatorState::songSearchRequested);
  access_->setAutoOpenPicker(true);
  state_->addSingerWithRestore(QStringLiteral("Ann"), true);
  EXPECT_EQ(singerNames(), QStringList{"Ann"});
  EXPECT_EQ(picker.count(), 0);  // held off while restoring
  EXPECT_TRUE(state_->autoOpenSongPickerAfterSingerAdd());
}

}  // namespace
}  // namespace kolo::qtquick
