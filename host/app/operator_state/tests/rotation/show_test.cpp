// A short show: ten singers in all three insert modes, thirty songs queued,
// moved, partnered, loaded with and without confirmation, removed; every
// step leaves the undo steps within the core's and the rows as a fresh build.
#include "rotation/rotation_access.h"

namespace kolo::qtquick {
namespace {

using Show = RotationTest;

TEST_F(Show, TenSingersThirtySongs) {
  QList<int> songs;
  for (int i = 0; i < 30; ++i) songs.append(addSong(QStringLiteral("Song %1").arg(i)));
  const char* modes[] = {"half", "fair", "alwaysLast"};
  for (int i = 0; i < 10; ++i) {
    state_->setSingerRotationInsertMode(QString::fromUtf8(modes[i % 3]));
    ASSERT_TRUE(state_->addSinger(QStringLiteral("singer %1").arg(i)));
  }
  EXPECT_EQ(kolo_core_singer_count(core()), 10);
  for (int i = 0; i < 30; ++i) state_->queueSongById(songs[i], i % 10);
  EXPECT_EQ(kolo_core_queue_count(core()), 30);

  const auto check = [&] {
    const auto& edits = access_->edits();
    ASSERT_LE(kolo::records::coreEntryStepCount(edits.undoSteps), kolo_core_operator_history_undo_count(core()));
    const QVariantList singers = state_->singerRows();
    const QVariantList queue = state_->queueRows();
    access_->rows().builtQueueRevision.reset();
    access_->rows().builtSingerInputs.reset();
    access_->durations().estimateInputs.reset();
    access_->refreshPublishedState();
    ASSERT_EQ(state_->singerRows(), singers);
    ASSERT_EQ(state_->queueRows(), queue);
  };
  check();

  const int entry = kolo_core_queue_entry_id(core(), 5);
  state_->moveQueueEntryToTop(5);
  state_->moveQueueEntries({entry}, 1);
  state_->moveSinger(3, -1);
  check();
  const int singer = kolo_core_queue_entry_singer_id(core(), 0);
  int partner = 0;
  for (int i = 0; i < 10 && partner == 0; ++i)
    if (singerId(i) != singer) partner = singerId(i);
  EXPECT_TRUE(state_->setQueuedPerformancePartners(kolo_core_queue_entry_id(core(), 0), {partner}));
  check();

  state_->activateQueueEntry(0);  // nothing loaded: at once
  EXPECT_EQ(state_->status(), QStringLiteral("Loaded queued song"));
  state_->activateQueueEntry(3);  // loaded: asks
  EXPECT_EQ(state_->status(), QStringLiteral("Confirm loading queued song"));
  state_->confirmQueueActivation();
  EXPECT_EQ(state_->status(), QStringLiteral("Loaded queued song"));
  check();

  state_->removeQueueEntry(0);
  state_->removeQueueEntries({kolo_core_queue_entry_id(core(), 0), kolo_core_queue_entry_id(core(), 1)});
  state_->updateSingerState(2, QStringLiteral("away"));
  EXPECT_EQ(kolo_core_queue_count(core()), 26);  // 30, one loaded, three removed
  int lastSingersSongs = 0;
  for (int i = 0; i < kolo_core_queue_count(core()); ++i)
    lastSingersSongs += kolo_core_queue_entry_singer_id(core(), i) == singerId(9);
  state_->deleteSinger(9);
  check();
  EXPECT_EQ(stepLabels().last(), QStringLiteral("Delete singer"));
  EXPECT_EQ(kolo_core_queue_count(core()), 26 - lastSingersSongs);
}

}  // namespace
}  // namespace kolo::qtquick
