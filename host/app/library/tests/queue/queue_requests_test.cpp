// Queueing against a real core: the duplicate rule and question, and the
// three queueing steps with their queue times.
#include "library/queue_requests.h"

#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <memory>

namespace kolo::library {
namespace {

class QueueRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 30; ++i) {
      const QByteArray path = QStringLiteral("/media/s%1.mp3").arg(i).toUtf8();
      songs_.append(kolo_core_add_song(core(), path.constData(), path.constData(), "A", "mp3"));
    }
    ann_ = kolo_core_add_singer(core(), "Ann");
    bob_ = kolo_core_add_singer(core(), "Bob");
    cat_ = kolo_core_add_singer(core(), "Cat");
  }
  kolo_core* core() { return core_.get(); }
  void perform(int song, int singer) {
    const QByteArray path = QStringLiteral("/media/s%1.mp3").arg(songs_.indexOf(song)).toUtf8();
    ASSERT_NE(kolo_core_append_history_entry(core(), path.constData(), "t", "A", singer, "x", 1000.0), 0);
  }

  std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)> core_{kolo_core_create(), &kolo_core_destroy};
  QList<int> songs_;
  int ann_ = 0, bob_ = 0, cat_ = 0;
  QueuedAtMap queuedAt_;
  qint64 now_ = 5000;
  EpochClock clock_ = [this] { return now_++; };
};

TEST_F(QueueRequests, DuplicateRule) {
  kolo_core_enqueue_for_singer(core(), songs_[1], bob_);
  kolo_core_enqueue_for_singer(core(), songs_[2], ann_);
  const int loaded = kolo_core_enqueue_for_singer(core(), songs_[3], cat_);
  ASSERT_NE(kolo_core_activate_queue_entry(core(), loaded), 0);
  perform(songs_[4], cat_);  // 26 performances ago once 25 follow
  perform(songs_[5], cat_);  // 25 performances ago
  for (int i = 0; i < 24; ++i) perform(songs_[10 + i % 10], cat_);
  const struct {
    const char* name;
    int song;
    int singer;
    bool duplicate;
  } cases[] = {
      {"queued for another singer", songs_[1], ann_, false},
      {"queued for this singer", songs_[2], ann_, true},
      {"loaded now, anyone", songs_[3], ann_, true},
      {"26 performances ago", songs_[4], ann_, false},
      {"25 performances ago", songs_[5], ann_, true},
      {"never", songs_[6], ann_, false},
      {"no song id", 0, ann_, false},
      {"no singer id", songs_[2], 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isDuplicateQueueSong(core(), c.song, c.singer), c.duplicate) << c.name;
  EXPECT_FALSE(isDuplicateQueueSong(nullptr, songs_[2], ann_));
}

TEST_F(QueueRequests, DuplicateQuestion) {
  kolo_core_enqueue_for_singer(core(), songs_[2], ann_);
  const DuplicateQueueCheck twice = checkDuplicateQueue(core(), {songs_[2], songs_[2], songs_[7]}, ann_, true);
  EXPECT_TRUE(twice.needsConfirmation);
  EXPECT_EQ(twice.duplicateCount, 2);
  EXPECT_EQ(twice.message, "2 selected songs are duplicates. Queue them for Ann anyway?");
  EXPECT_EQ(checkDuplicateQueue(core(), {songs_[2]}, ann_, true).message,
            "This song is already queued, loaded, or was recently performed. Queue it for Ann anyway?");
  EXPECT_FALSE(checkDuplicateQueue(core(), {songs_[2]}, ann_, false).needsConfirmation);
  EXPECT_FALSE(checkDuplicateQueue(core(), {songs_[7]}, ann_, true).needsConfirmation);
  EXPECT_TRUE(checkDuplicateQueue(core(), {songs_[7]}, ann_, true).message.isEmpty());

  const int loaded = kolo_core_enqueue_for_singer(core(), songs_[8], bob_);
  kolo_core_activate_queue_entry(core(), loaded);
  EXPECT_EQ(checkDuplicateQueue(core(), {songs_[8]}, 999, true).message,
            "This song is already queued, loaded, or was recently performed. Queue it for the selected singer anyway?");
}

TEST_F(QueueRequests, SingerLookups) {
  const int entry = kolo_core_enqueue_for_singer(core(), songs_[1], bob_);
  EXPECT_EQ(singerDisplayName(core(), bob_), "Bob");
  EXPECT_EQ(singerDisplayName(nullptr, bob_), "the selected singer");
  EXPECT_EQ(singerDisplayName(core(), 0), "the selected singer");
  EXPECT_EQ(singerIndexForId(core(), cat_), 2);
  EXPECT_EQ(singerIndexForId(core(), 999), -1);
  EXPECT_TRUE(singerExists(core(), ann_));
  EXPECT_FALSE(singerExists(core(), -1));
  EXPECT_TRUE(queueEntryBelongsToSinger(core(), bob_, entry));
  EXPECT_FALSE(queueEntryBelongsToSinger(core(), ann_, entry));
  EXPECT_FALSE(queueEntryBelongsToSinger(core(), bob_, 0));
}

TEST_F(QueueRequests, EnqueueSkipsRefusedSongsAndStampsEachEntry) {
  const EnqueueResult result = enqueueSongsForSinger(core(), {songs_[1], 9999, songs_[2]}, ann_, queuedAt_, clock_);
  EXPECT_EQ(result.queuedCount, 2);
  EXPECT_EQ(result.firstNewEntryId, kolo_core_queue_entry_id(core(), 0));
  EXPECT_EQ(kolo_core_queue_entry_song_id(core(), 0), songs_[1]) << "song id first, singer id second";
  EXPECT_EQ(queuedAt_.size(), 2);
  EXPECT_EQ(queuedAt_.value(result.firstNewEntryId), 5000);
  EXPECT_EQ(enqueueSongsForSinger(core(), {songs_[1]}, 0, queuedAt_, clock_).queuedCount, 0);
  EXPECT_EQ(enqueueSongsForSinger(nullptr, {songs_[1]}, ann_, queuedAt_, clock_).queuedCount, 0);
}

TEST_F(QueueRequests, PlacingBeforeAnEntryUndoesAFailedMove) {
  const int first = kolo_core_enqueue_for_singer(core(), songs_[1], ann_);
  const PlacedEntry placed = queueSongBeforeEntry(core(), songs_[2], ann_, first, queuedAt_, clock_);
  ASSERT_TRUE(placed.queued);
  EXPECT_EQ(kolo_core_queue_entry_id(core(), 0), placed.newEntryId);
  EXPECT_TRUE(queuedAt_.contains(placed.newEntryId));

  const int bobs = kolo_core_enqueue_for_singer(core(), songs_[3], bob_);
  const int before = kolo_core_queue_count(core());
  const PlacedEntry refused = queueSongBeforeEntry(core(), songs_[4], ann_, 987654, queuedAt_, clock_);
  EXPECT_FALSE(refused.queued);
  EXPECT_EQ(kolo_core_queue_count(core()), before) << "no half-made entry stays";
  EXPECT_FALSE(queuedAt_.contains(refused.newEntryId));
  EXPECT_FALSE(queueSongBeforeEntry(core(), songs_[4], ann_, 0, queuedAt_, clock_).queued);
  (void)bobs;
}

TEST_F(QueueRequests, ActivationRequeuesWithTheSamePartners) {
  const int entry = kolo_core_enqueue_for_singer(core(), songs_[1], ann_);
  const uint32_t partners[] = {static_cast<uint32_t>(bob_), static_cast<uint32_t>(cat_)};
  ASSERT_NE(kolo_core_set_queue_entry_partners(core(), entry, partners, 2), 0);
  queuedAt_.insert(entry, 1);
  EXPECT_FALSE(activateQueueEntry(core(), entry, bob_, songs_[1], true, queuedAt_, clock_).loaded) << "wrong singer";
  EXPECT_FALSE(activateQueueEntry(core(), entry, ann_, songs_[2], true, queuedAt_, clock_).loaded) << "wrong song";
  const ActivatedEntry done = activateQueueEntry(core(), entry, ann_, songs_[1], true, queuedAt_, clock_);
  ASSERT_TRUE(done.loaded);
  ASSERT_GT(done.requeuedEntryId, 0);
  EXPECT_FALSE(queuedAt_.contains(entry));
  EXPECT_TRUE(queuedAt_.contains(done.requeuedEntryId));
  const int index = kolo_core_queue_count(core()) - 1;
  EXPECT_EQ(kolo_core_queue_entry_id(core(), index), done.requeuedEntryId);
  EXPECT_EQ(kolo_core_queue_entry_partner_id(core(), index, 0), bob_);
  EXPECT_EQ(kolo_core_queue_entry_partner_id(core(), index, 1), cat_);
  EXPECT_EQ(kolo_core_queue_entry_partner_id(core(), index, 2), 0);

  const int plain = kolo_core_enqueue_for_singer(core(), songs_[5], bob_);
  const ActivatedEntry once = activateQueueEntry(core(), plain, bob_, songs_[5], false, queuedAt_, clock_);
  EXPECT_TRUE(once.loaded);
  EXPECT_EQ(once.requeuedEntryId, 0);
  EXPECT_EQ(kolo_core_current_song_id(core()), songs_[5]);
}

}  // namespace
}  // namespace kolo::library
