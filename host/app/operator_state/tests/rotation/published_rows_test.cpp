// The rows the operator window lists, rebuilt from the core and announced
// only when they change; and the queue lookups.
#include "rotation/rotation_access.h"

#include <QRandomGenerator>
#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using PublishedRows = RotationTest;

TEST_F(PublishedRows, RowsFollowTheCore) {
  const int one = addSong(QStringLiteral("One"));
  const int two = kolo_core_add_song(core(), "/media/two.mp3", "", "", "mp3");
  for (const char* name : {"Al", "Bo"}) kolo_core_add_singer(core(), name);
  const int e1 = kolo_core_enqueue_for_singer(core(), two, singerId(1));
  kolo_core_enqueue_for_singer(core(), one, singerId(0));
  kolo_core_enqueue_for_singer(core(), one, singerId(1));
  access_->edits().queuedAtTimes.insert(e1, kTestNow);
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(1);

  EXPECT_EQ(state_->singers(), (QStringList{"Al  (1 queued)", "Bo  (2 queued)"}));
  ASSERT_EQ(state_->queue().size(), 3);
  EXPECT_EQ(state_->queue()[0], QStringLiteral("1. Bo - two"));  // the file name stands in for the title
  const QVariantMap first = state_->queueRows().first().toMap();
  EXPECT_EQ(first.value("id").toInt(), e1);
  EXPECT_EQ(first.value("queuedAt").toDouble(), double(kTestNow));
  const QVariantList selected = state_->selectedSingerQueueRows();
  ASSERT_EQ(selected.size(), 2);
  EXPECT_EQ(selected[1].toMap().value("number").toInt(), 2);
  EXPECT_EQ(selected[1].toMap().value("queueIndex").toInt(), 2);

  // Badges: the plan's next singer is NEXT, an Away singer AWAY.
  const QVariantList singers = state_->singerRows();
  EXPECT_EQ(singers[0].toMap().value("badge").toString(), QStringLiteral("NEXT"));
  state_->updateSingerState(1, QStringLiteral("Away"));
  EXPECT_EQ(state_->singerRows()[1].toMap().value("badge").toString(), QStringLiteral("AWAY"));
}

TEST_F(PublishedRows, UnchangedRefreshAnnouncesNothing) {
  kolo_core_add_singer(core(), "Al");
  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("One")), singerId(0));
  access_->refreshPublishedState();
  QSignalSpy singers(state_.get(), &KoloQtQuickOperatorState::singerRowsChanged);
  QSignalSpy queue(state_.get(), &KoloQtQuickOperatorState::queueRowsChanged);
  QSignalSpy selected(state_.get(), &KoloQtQuickOperatorState::selectedSingerQueueRowsChanged);
  const quint64 queueRevision = access_->rows().queueRowsRevision;
  const quint64 singerRevision = access_->rows().singerRowsRevision;
  access_->refreshPublishedState();
  access_->refreshPublishedState();
  EXPECT_EQ(singers.count() + queue.count() + selected.count(), 0);
  EXPECT_EQ(access_->rows().queueRowsRevision, queueRevision);
  EXPECT_EQ(access_->rows().singerRowsRevision, singerRevision);
  state_->renameSinger(0, QStringLiteral("Alex"));
  EXPECT_EQ(singers.count(), 1);
}

TEST_F(PublishedRows, EmptyEvent) {
  access_->refreshPublishedState();
  EXPECT_TRUE(state_->singerRows().isEmpty());
  EXPECT_TRUE(state_->queueRows().isEmpty());
  EXPECT_EQ(state_->selectedSingerIndex(), -1);
}

TEST_F(PublishedRows, LiveRowLeadsTheSelectedSingersList) {
  const int song = addSong(QStringLiteral("One"));
  kolo_core_add_singer(core(), "Al");
  const int entry = kolo_core_enqueue_for_singer(core(), song, singerId(0));
  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("Two")), singerId(0));
  ASSERT_TRUE(kolo_core_activate_queue_entry(core(), entry));
  access_->loaded().loaded = true;
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(0);
  const QVariantList rows = state_->selectedSingerQueueRows();
  ASSERT_FALSE(rows.isEmpty());
  const QVariantMap live = rows.first().toMap();
  EXPECT_EQ(live.value("id").toInt(), -song);
  EXPECT_EQ(live.value("queueIndex").toInt(), -1);
  EXPECT_TRUE(live.value("playing").toBool());
  EXPECT_EQ(rows.last().toMap().value("number").toInt(), int(rows.size()));
  EXPECT_TRUE(state_->singerRows().first().toMap().value("activeCurrent").toBool());
}

TEST_F(PublishedRows, RefreshesRecordTheirTimes) {
  access_->setDiagnostics(true);
  kolo_core_add_singer(core(), "Al");
  access_->refreshPublishedState();
  state_->refreshRotationProjection();
  for (const char* label : {"Refresh.PublishedState", "Refresh.OwnerThread", "Refresh.RotationProjection",
                            "Refresh.RotationOwnerThread"})
    EXPECT_EQ(access_->timings().value(QString::fromUtf8(label)).count, 1u) << label;
  EXPECT_EQ(access_->timings().value("Refresh.RotationProjection").detail, QStringLiteral("1 singers, 0 queue"));
}

TEST_F(PublishedRows, LengthsAreProbedOncePerFile) {
  kolo_core_add_singer(core(), "Al");
  kolo_core_add_singer(core(), "Bo");
  const int song = addSong(QStringLiteral("One"));
  access_->refreshPublishedState();
  EXPECT_EQ(state_->property("rotationQueueDurationText").toString(), QStringLiteral("00:00:00"));
  for (const QVariant& row : state_->singerRows()) EXPECT_EQ(row.toMap().value("nextWaitMilliseconds").toLongLong(), -1);

  kolo_core_enqueue_for_singer(core(), song, singerId(0));
  kolo_core_enqueue_for_singer(core(), song, singerId(1));
  access_->refreshPublishedState();
  // Under a self-check data root the probe learns nothing, once.
  EXPECT_EQ(access_->durations().cache, (QHash<QString, qint64>{{QStringLiteral("/media/One.mp3"), 0}}));
  EXPECT_TRUE(access_->durations().probeList.isEmpty());
  EXPECT_EQ(state_->queueEntryDurationText(QStringLiteral("/media/One.mp3")), QStringLiteral("--:--"));

  // A known length counts for both entries and gives the second singer a wait.
  access_->durations().cache.insert(QStringLiteral("/media/One.mp3"), 187000);
  ++access_->durations().revision;
  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("Two")), singerId(1));
  access_->refreshPublishedState();
  EXPECT_EQ(state_->property("rotationQueueDurationText").toString(), QStringLiteral("00:06:14"));
  const QVariantList rows = state_->singerRows();
  EXPECT_EQ(rows[0].toMap().value("nextWaitMilliseconds").toLongLong(), 0);
  EXPECT_EQ(rows[1].toMap().value("nextWaitMilliseconds").toLongLong(), 187000);
  EXPECT_EQ(rows[1].toMap().value("songLength").toString(), QStringLiteral("03:07"));
  EXPECT_EQ(state_->queueEntryDurationText(QStringLiteral("/media/One.mp3")), QStringLiteral("3:07"));
}

TEST_F(PublishedRows, EstimateTickRebuildsOnlyOnChange) {
  kolo_core_add_singer(core(), "Al");
  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("One")), singerId(0));
  access_->refreshPublishedState();
  QSignalSpy singers(state_.get(), &KoloQtQuickOperatorState::singerRowsChanged);
  for (int i = 0; i < 5; ++i) access_->tickEstimates();
  access_->playback().positionMilliseconds = 400;  // same whole second
  access_->tickEstimates();
  EXPECT_FALSE(access_->durations().estimateInputs->positionSeconds);
  access_->playback().positionMilliseconds = 1200;  // rebuilt, but equal rows are not announced
  access_->tickEstimates();
  EXPECT_EQ(access_->durations().estimateInputs->positionSeconds, 1);
  EXPECT_EQ(singers.count(), 0);

  // Views get the same rows through the model, changed in place.
  auto* model = qobject_cast<QAbstractItemModel*>(state_->property("singerRowModel").value<QObject*>());
  ASSERT_NE(model, nullptr);
  QSignalSpy reset(model, &QAbstractItemModel::modelReset);
  QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
  ASSERT_EQ(model->rowCount(), 1);
  state_->updateSingerState(0, QStringLiteral("Away"));
  EXPECT_EQ(singers.count(), 1);
  EXPECT_EQ(dataChanged.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(model->data(model->index(0, 0), model->roleNames().key("state")).toString(), QStringLiteral("Away"));
}

TEST_F(PublishedRows, PlayingSongAnnouncesOncePerSecond) {
  for (const char* name : {"Al", "Bo"}) kolo_core_add_singer(core(), name);
  const int song = addSong(QStringLiteral("One"));
  kolo_core_enqueue_for_singer(core(), song, singerId(0));
  kolo_core_enqueue_for_singer(core(), song, singerId(0));
  kolo_core_enqueue_for_singer(core(), song, singerId(1));
  access_->refreshPublishedState();
  state_->activateQueueEntry(0);
  access_->loaded().durationMilliseconds = 240000;
  QSignalSpy singers(state_.get(), &KoloQtQuickOperatorState::singerRowsChanged);
  for (int second = 1; second <= 5; ++second) {
    access_->playback().positionMilliseconds = second * 1000 + 300;
    access_->tickEstimates();
    access_->tickEstimates();
  }
  EXPECT_EQ(singers.count(), 5);
  EXPECT_EQ(state_->singerRows().first().toMap().value("nextWaitMilliseconds").toLongLong(), 240000 - 5300);
}

TEST_F(PublishedRows, Previews) {
  for (const char* name : {"Al", "Bo"}) kolo_core_add_singer(core(), name);
  access_->refreshPublishedState();
  state_->setSelectedSingerIndex(1);
  EXPECT_FALSE(state_->property("selectedSingerHasQueuedSong").toBool());
  EXPECT_EQ(state_->property("selectedSingerPreviewDurationMilliseconds").toDouble(), 0.0);
  EXPECT_TRUE(access_->rows().queuedPreview.isEmpty());
  EXPECT_TRUE(access_->rows().preloadCandidates.isEmpty());

  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("One")), singerId(0));
  kolo_core_enqueue_for_singer(core(), addSong(QStringLiteral("Two")), singerId(1));
  access_->refreshPublishedState();
  EXPECT_EQ(access_->rows().queuedPreview.value("title").toString(), QStringLiteral("One"));  // Al is next
  EXPECT_EQ(access_->rows().preloadCandidates, (QStringList{"/media/One.mp3", "/media/Two.mp3"}));
  EXPECT_EQ(state_->property("selectedSingerPreviewTitle").toString(), QStringLiteral("Two"));
  access_->durations().cache.insert(QStringLiteral("/media/Two.mp3"), 123000);
  EXPECT_EQ(state_->property("selectedSingerPreviewDurationMilliseconds").toDouble(), 123000.0);

  state_->activateQueueEntry(1);  // Bo's song loaded: the preview shows it
  EXPECT_EQ(access_->rows().queuedPreview.value("title").toString(), QStringLiteral("Two"));
  EXPECT_TRUE(state_->selectedSingerPreview().value("playing").toBool());
}

TEST_F(PublishedRows, QueueLookups) {
  for (const char* name : {"Al", "Bo"}) kolo_core_add_singer(core(), name);
  const int song = addSong(QStringLiteral("One"));
  const int a = kolo_core_enqueue_for_singer(core(), song, singerId(1));
  const int b = kolo_core_enqueue_for_singer(core(), song, singerId(0));
  const int c = kolo_core_enqueue_for_singer(core(), song, singerId(1));
  EXPECT_EQ(state_->firstQueueEntryIdOfSinger(singerId(1)), a);
  EXPECT_EQ(state_->firstQueueEntryIdOfSinger(999), 0);
  EXPECT_EQ(state_->orderedQueueEntryIds({c, QString::number(a), c, -1, 0, 999}), (QList<int>{a, c}));
  Q_UNUSED(b);
}

TEST_F(PublishedRows, LoadedSongSetting) {
  const QString before = state_->status();
  state_->setProperty("queueRemovesLoadedSongs", true);
  EXPECT_EQ(state_->status(), before);
  state_->setProperty("queueRemovesLoadedSongs", false);
  EXPECT_EQ(state_->status(), QStringLiteral("Loaded songs are retained in the singer queue"));
  EXPECT_FALSE(state_->queueRemovesLoadedSongs());
}

// A seeded run of singer edits: after each, the steps fit the core and the
// limit, and the published rows equal a fresh rebuild.
TEST_F(PublishedRows, RandomEditsKeepTheInvariants) {
  QRandomGenerator random(27);
  const int song = addSong(QStringLiteral("One"));
  for (int step = 0; step < 300; ++step) {
    const int n = kolo_core_singer_count(core());
    const int index = n > 0 ? int(random.bounded(n + 1)) - (random.bounded(4) == 0 ? 1 : 0) : 0;
    switch (random.bounded(7)) {
      case 0: state_->addSinger(QStringLiteral("S%1").arg(random.bounded(40))); break;
      case 1: state_->deleteSinger(index); break;
      case 2: state_->moveSinger(index, int(random.bounded(3)) - 1); break;
      case 3: state_->moveSingerBefore(index, int(random.bounded(n + 2))); break;
      case 4: state_->updateSingerState(index, random.bounded(2) ? QStringLiteral("away") : QStringLiteral("ready")); break;
      case 5: state_->setSelectedSingerIndex(index); break;
      default:
        if (n > 0) kolo_core_enqueue_for_singer(core(), song, singerId(int(random.bounded(n))));
        access_->refreshPublishedState();
    }
    const auto& edits = access_->edits();
    ASSERT_LE(kolo::records::coreEntryStepCount(edits.undoSteps), kolo_core_operator_history_undo_count(core()));
    ASSERT_LE(edits.undoSteps.size() + edits.redoSteps.size(), kolo::records::kTimelineStepLimit);
    const QVariantList singers = state_->singerRows();
    const QVariantList queue = state_->queueRows();
    const QVariantList selected = state_->selectedSingerQueueRows();
    access_->rows().builtQueueRevision.reset();
    access_->rows().builtSingerInputs.reset();
    access_->refreshPublishedState();
    ASSERT_EQ(state_->singerRows(), singers) << step;
    ASSERT_EQ(state_->queueRows(), queue) << step;
    ASSERT_EQ(state_->selectedSingerQueueRows(), selected) << step;
  }
}

}  // namespace
}  // namespace kolo::qtquick
