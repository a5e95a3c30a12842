// Queueing, moving, removing and loading queued songs, each one undo step.
#include "rotation/rotation_access.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

class QueueEdits : public RotationTest {
 protected:
  void SetUp() override {
    RotationTest::SetUp();
    for (const char* name : {"Al", "Bo"}) kolo_core_add_singer(core(), name);
    for (const char* title : {"One", "Two", "Three"}) songs_.append(addSong(QString::fromUtf8(title)));
    access_->refreshPublishedState();
  }
  QList<int> queueIds() const {
    QList<int> ids;
    for (int i = 0; i < kolo_core_queue_count(core()); ++i) ids.append(kolo_core_queue_entry_id(core(), i));
    return ids;
  }
  QList<int> queueSingers() const {
    QList<int> ids;
    for (int i = 0; i < kolo_core_queue_count(core()); ++i) ids.append(kolo_core_queue_entry_singer_id(core(), i));
    return ids;
  }
  QList<int> songs_;
};

TEST_F(QueueEdits, QueueingSongsForASinger) {
  state_->queueSongIdsForSinger({songs_[0], 9999, songs_[1]}, singerId(1), false, false, false);
  EXPECT_EQ(state_->status(), QStringLiteral("Queued 2 songs"));
  EXPECT_EQ(stepLabels(), QStringList{"Queue songs"});
  EXPECT_EQ(state_->selectedSingerIndex(), 1);
  for (const int id : queueIds()) EXPECT_EQ(access_->edits().queuedAtTimes.value(id), kTestNow);
  state_->queueSongById(songs_[2], 0);
  EXPECT_EQ(state_->status(), QStringLiteral("Queued 1 song"));
  EXPECT_EQ(stepLabels().last(), QStringLiteral("Queue song"));

  state_->queueSongById(424242, 0);
  EXPECT_EQ(state_->status(), QStringLiteral("The song is no longer available"));
  state_->queueSongIdsForSinger({9999}, singerId(0), false, false, false);
  EXPECT_EQ(state_->status(), QStringLiteral("Could not queue selected songs"));
  state_->queueSongIdsForSinger({songs_[0]}, 31337, false, false, false);
  EXPECT_EQ(state_->status(), QStringLiteral("The selected singer is no longer available"));
  EXPECT_EQ(stepLabels().size(), 2);
}

TEST_F(QueueEdits, PlacedQueueingAsksAboutDuplicatesInSafetyMode) {
  state_->queueSongIdsForSinger({songs_[0], songs_[1]}, singerId(0), false, false, false);
  state_->selectSingerById(singerId(1));
  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::duplicateQueueConfirmationRequested);
  state_->queueSongBefore(songs_[0], 1);  // Al has it already
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(kolo_core_queue_count(core()), 2);
  state_->confirmDuplicateQueueAction();
  state_->confirmDuplicateQueueAction();  // nothing left to run
  ASSERT_EQ(kolo_core_queue_count(core()), 3);
  // Placed before the target row, for the target row's singer.
  EXPECT_EQ(kolo_core_queue_entry_song_id(core(), 1), songs_[0]);
  EXPECT_EQ(queueSingers(), (QList<int>{singerId(0), singerId(0), singerId(0)}));
  EXPECT_EQ(state_->status(), QStringLiteral("Queued song at the selected position"));
  EXPECT_EQ(stepLabels().last(), QStringLiteral("Queue song at position"));

  state_->queueSongIdBeforeNow(songs_[2], singerId(1), queueIds().first());
  EXPECT_EQ(state_->status(), QStringLiteral("The queue changed. No song was added."));
}

TEST_F(QueueEdits, MovesWithinASinger) {
  state_->queueSongIdsForSinger({songs_[0], songs_[1], songs_[2]}, singerId(0), false, false, false);
  const QList<int> ids = queueIds();
  state_->moveQueueEntry(0, -1);
  EXPECT_EQ(state_->status(), QStringLiteral("Could not move queued song"));
  state_->moveQueueEntries({ids[0], ids[1]}, 1);  // the block moves down by one, in order
  EXPECT_EQ(queueIds(), (QList<int>{ids[2], ids[0], ids[1]}));
  EXPECT_EQ(state_->status(), QStringLiteral("Moved 2 queued songs"));
  state_->moveQueueEntriesToTop({ids[0], ids[1]});
  EXPECT_EQ(queueIds(), (QList<int>{ids[0], ids[1], ids[2]}));
  EXPECT_EQ(state_->status(), QStringLiteral("Moved 2 queued songs to top"));
  state_->moveQueueEntriesToBottom({ids[0]});
  EXPECT_EQ(queueIds(), (QList<int>{ids[1], ids[2], ids[0]}));
  EXPECT_EQ(state_->status(), QStringLiteral("Moved queued song to bottom"));
  EXPECT_EQ(stepLabels(),
            (QStringList{"Queue songs", "Move queued songs", "Move queued songs to top", "Move queued song to bottom"}));
}

TEST_F(QueueEdits, MovesToAnotherSinger) {
  state_->queueSongIdsForSinger({songs_[0], songs_[1]}, singerId(0), false, false, false);
  state_->queueSongIdsForSinger({songs_[2]}, singerId(1), false, false, false);
  const QList<int> ids = queueIds();
  state_->moveQueueEntriesBefore({ids[0], ids[1]}, 2);  // before Bo's row: given to Bo
  EXPECT_EQ(queueSingers(), (QList<int>{singerId(1), singerId(1), singerId(1)}));
  EXPECT_EQ(queueIds(), (QList<int>{ids[0], ids[1], ids[2]}));
  state_->moveQueueEntriesBefore({ids[0], ids[2]}, 2);  // the target is moved itself: nothing
  EXPECT_EQ(stepLabels().size(), 3);
  state_->moveQueueEntryToSinger(2, 0);
  EXPECT_EQ(state_->status(), QStringLiteral("Moved queued song to Al"));
  EXPECT_EQ(kolo_core_queue_entry_singer_id(core(), 2), singerId(0));
}

// A block dropped on a singer goes there whole, in one undo step.
TEST_F(QueueEdits, BlockMovesToAnotherSingerInOneStep) {
  state_->queueSongIdsForSinger({songs_[0], songs_[1], songs_[2]}, singerId(1), false, false, false);
  const QList<int> ids = queueIds();
  const qsizetype steps = stepLabels().size();
  state_->moveQueueEntriesToSinger({ids[2], ids[0]}, 0);
  EXPECT_EQ(stepLabels().size(), steps + 1);
  EXPECT_EQ(stepLabels().last(), QStringLiteral("Move queued songs to singer"));
  EXPECT_EQ(state_->status(), QStringLiteral("Moved 2 queued songs to Al"));
  EXPECT_EQ(kolo_core_queue_entry_singer_id(core(), queueIds().indexOf(ids[0])), singerId(0));
  EXPECT_EQ(kolo_core_queue_entry_singer_id(core(), queueIds().indexOf(ids[2])), singerId(0));
  EXPECT_EQ(kolo_core_queue_entry_singer_id(core(), queueIds().indexOf(ids[1])), singerId(1));
  state_->moveQueueEntriesToSinger({ids[1]}, 7);  // no such singer
  EXPECT_EQ(stepLabels().size(), steps + 1);
}

TEST_F(QueueEdits, RemovingAndClearing) {
  state_->queueSongIdsForSinger({songs_[0], songs_[1], songs_[2]}, singerId(0), false, false, false);
  const QList<int> ids = queueIds();
  state_->removeQueueEntries({ids[2], ids[0], QStringLiteral("nope"), -1});  // nothing loaded: -1 adds nothing
  EXPECT_EQ(state_->status(), QStringLiteral("Removed 2 queued songs"));
  EXPECT_EQ(queueIds(), QList<int>{ids[1]});
  EXPECT_FALSE(access_->edits().queuedAtTimes.contains(ids[0]));
  state_->clearSingerQueue(1);
  EXPECT_EQ(state_->status(), QStringLiteral("Singer has no queued songs"));
  state_->clearSingerQueue(0);
  EXPECT_EQ(state_->status(), QStringLiteral("Cleared 1 queued song"));
  const int steps = int(stepLabels().size());
  state_->clearQueue();
  EXPECT_EQ(state_->status(), QStringLiteral("Queue cleared"));
  EXPECT_EQ(stepLabels().size(), steps);  // nothing to clear, no step
}

TEST_F(QueueEdits, LoadingAskedWhileAnotherIsLoaded) {
  state_->queueSongIdsForSinger({songs_[0]}, singerId(0), false, false, false);
  state_->queueSongIdsForSinger({songs_[1], songs_[2]}, singerId(1), false, false, false);
  state_->activateQueueEntry(0);
  EXPECT_EQ(state_->status(), QStringLiteral("Loaded queued song"));
  EXPECT_EQ(state_->currentPath(), QStringLiteral("/media/One.mp3"));
  EXPECT_TRUE(access_->edits().undoSteps.isEmpty());  // a load cannot be undone
  EXPECT_EQ(kolo_core_queue_count(core()), 2);        // the setting removes loaded songs

  QSignalSpy asked(state_.get(), &KoloQtQuickOperatorState::queueActivationConfirmationRequested);
  state_->activateQueueEntry(0);
  EXPECT_EQ(asked.count(), 1);
  EXPECT_EQ(state_->status(), QStringLiteral("Confirm loading queued song"));
  state_->moveQueueEntry(1, -1);  // a queue change alone keeps the request
  state_->confirmQueueActivation();
  EXPECT_EQ(state_->currentPath(), QStringLiteral("/media/Two.mp3"));
  // The previous performance went back to the front.
  EXPECT_EQ(kolo_core_queue_entry_song_id(core(), 0), songs_[0]);
  state_->confirmQueueActivation();
  EXPECT_EQ(state_->status(), QStringLiteral("The queue or current performance changed. Nothing was loaded."));

  // A request whose entry vanished loads nothing.
  state_->activateQueueEntry(0);
  state_->removeQueueEntry(0);
  state_->confirmQueueActivation();
  EXPECT_EQ(state_->status(), QStringLiteral("The queue changed. Nothing was loaded."));
}

TEST_F(QueueEdits, LoadingKeepsTheSongWhenAsked) {
  state_->setProperty("queueRemovesLoadedSongs", false);
  state_->queueSongIdsForSinger({songs_[0], songs_[1]}, singerId(0), false, false, false);
  const QList<int> before = queueIds();
  state_->activateQueueEntry(0);
  ASSERT_EQ(kolo_core_queue_count(core()), 2);
  EXPECT_EQ(kolo_core_queue_entry_song_id(core(), 1), songs_[0]);
  EXPECT_FALSE(before.contains(queueIds().last()));
}

TEST_F(QueueEdits, PlayNowWhileLoadedWaitsForConfirmation) {
  state_->queueSongIdsForSinger({songs_[0]}, singerId(0), true, false, false);
  EXPECT_FALSE(state_->currentPath().isEmpty());
  const int queued = kolo_core_queue_count(core());
  state_->queueSongIdsForSinger({songs_[1]}, singerId(1), true, false, false);
  EXPECT_EQ(state_->status(), QStringLiteral("Confirm playing selected song"));
  EXPECT_EQ(kolo_core_queue_count(core()), queued);
  state_->confirmQueueActivation();
  EXPECT_EQ(state_->currentPath(), QStringLiteral("/media/Two.mp3"));
}

TEST_F(QueueEdits, PerformancePartners) {
  kolo_core_add_singer(core(), "Al");  // a second "Al"
  state_->queueSongIdsForSinger({songs_[0]}, singerId(1), false, false, false);
  const int entry = queueIds().first();
  const QVariantMap editor = state_->queuedPerformancePartners(entry);
  ASSERT_TRUE(editor.value("valid").toBool());
  EXPECT_EQ(editor.value("performers").toString(), QStringLiteral("Bo"));
  const QVariantList choices = editor.value("choices").toList();
  ASSERT_EQ(choices.size(), 2);  // Bo is not among them
  EXPECT_EQ(choices[0].toMap().value("label").toString(), QStringLiteral("Al (#%1)").arg(singerId(0)));

  for (const QVariantList& refused : {QVariantList{1, 2, 3, 4, 5}, QVariantList{2.5}, QVariantList{0},
                                      QVariantList{QStringLiteral("x")}, QVariantList{singerId(1)}})
    EXPECT_FALSE(state_->setQueuedPerformancePartners(entry, refused));
  EXPECT_TRUE(state_->setQueuedPerformancePartners(entry, {singerId(2), singerId(0)}));
  EXPECT_EQ(state_->queuedPerformancePartners(entry).value("performers").toString(), QStringLiteral("Bo & Al & Al"));
  EXPECT_EQ(state_->queueRows().first().toMap().value("partners").toList().size(), 2);
  EXPECT_FALSE(state_->setQueuedPerformancePartners(entry, {singerId(2), singerId(0)}));  // unchanged
  EXPECT_TRUE(state_->setQueuedPerformancePartners(entry, {}));
  EXPECT_EQ(stepLabels().mid(1), (QStringList{"Change performance partners", "Change performance partners"}));
  EXPECT_FALSE(state_->queuedPerformancePartners(9999).value("valid").toBool());
}

TEST_F(QueueEdits, RevealOpensEachTargetOnceInOneCall) {
  QList<QStringList> calls;
  access_->recordReveals(&calls);
  const QString existing = root_.filePath("here.mp3");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const int here = kolo_core_add_song(core(), existing.toUtf8().constData(), "Here", "A", "mp3");
  const int a = kolo_core_enqueue_for_singer(core(), here, singerId(0));
  const int b = kolo_core_enqueue_for_singer(core(), here, singerId(1));
  const int c = kolo_core_enqueue_for_singer(core(), songs_[0], singerId(1));  // "/media/One.mp3" is missing

  state_->revealQueueEntries({-1});  // nothing loaded: nothing at all
  EXPECT_TRUE(calls.isEmpty());
  state_->revealQueueEntries({c, b, a});
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0], (QStringList{existing, QStringLiteral("/media")}));
  EXPECT_EQ(state_->status(), QStringLiteral("Opened 2 queued media locations"));
  state_->revealQueueEntry(2);
  EXPECT_EQ(calls.last(), QStringList{QStringLiteral("/media")});
  EXPECT_EQ(state_->status(), QStringLiteral("Opened queued media location"));
}

TEST_F(QueueEdits, MissingMediaShowsOnTheRow) {
  state_->queueSongIdsForSinger({songs_[0]}, singerId(0), false, false, false);  // "/media/One.mp3" is missing
  state_->setSelectedSingerIndex(0);
  QSignalSpy queue(state_.get(), &KoloQtQuickOperatorState::queueRowsChanged);
  const auto issue = [&] { return state_->queueRows().first().toMap().value("issue").toString(); };
  EXPECT_TRUE(QTest::qWaitFor([&] { return !issue().isEmpty(); }, 5000));
  EXPECT_EQ(issue(), QStringLiteral("Missing media"));
  EXPECT_EQ(state_->selectedSingerQueueRows().first().toMap().value("issue").toString(), QStringLiteral("Missing media"));
  EXPECT_GE(queue.count(), 1);
}

TEST_F(QueueEdits, DroppedFiles) {
  const QString song = root_.filePath("drop.mp3");
  QFile file(song);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not really audio");
  file.close();
  const QString link = root_.filePath("link.mp3");
  ASSERT_TRUE(QFile::link(song, link));
  const QString fifo = root_.filePath("pipe.mp3");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString notes = root_.filePath("notes.txt");
  QFile text(notes);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.close();

  state_->addSongsToSinger({link, fifo, notes, root_.path(), QUrl::fromLocalFile(song)}, 1);
  EXPECT_EQ(state_->status(), QStringLiteral("Checking imported media..."));
  EXPECT_FALSE(state_->addSinger(QStringLiteral("Cy")));  // singer edits wait for the import
  const auto done = [&] { return !access_->edits().importingDroppedSongs; };
  ASSERT_TRUE(QTest::qWaitFor(done, 5000));
  ASSERT_EQ(kolo_core_queue_count(core()), 1);
  EXPECT_EQ(kolo_core_queue_entry_singer_id(core(), 0), singerId(1));
  EXPECT_EQ(state_->status(), QStringLiteral("Queued 1 song"));

  state_->addSongsToSinger({fifo, notes}, 0);
  ASSERT_TRUE(QTest::qWaitFor(done, 5000));
  EXPECT_EQ(state_->status(), QStringLiteral("No supported songs were added"));
}

}  // namespace
}  // namespace kolo::qtquick
