#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Core {
  kolo_core* core = kolo_core_create();
  ~Core() { kolo_core_destroy(core); }
  operator kolo_core*() const { return core; }
};

// A core with two library songs and two singers.
struct Event : Core {
  int32_t songA = 0;
  int32_t songB = 0;
  int32_t ann = 0;
  int32_t bob = 0;
  Event() {
    kolo_core_add_singer(core, "Zed");  // singer ids differ from song ids
    kolo_core_add_singer(core, "Yan");
    ann = kolo_core_add_singer(core, "Ann");
    bob = kolo_core_add_singer(core, "Bob");
    songA = kolo_core_add_song(core, "/nonexistent/a.mp3", "Song A", "Artist", "mp3");
    songB = kolo_core_add_song(core, "/nonexistent/b.mp3", "Song B", "Artist", "mp3");
  }
};

TEST(StateActions, SongIdComesBeforeSingerId) {
  Event e;
  ASSERT_GT(e.songA, 0);
  ASSERT_EQ(e.ann, 3);
  const int32_t entry = kolo_core_enqueue_for_singer(e, e.songB, e.ann);
  ASSERT_GT(entry, 0);
  EXPECT_EQ(kolo_core_queue_entry_song_id(e, 0), e.songB);
  EXPECT_EQ(kolo_core_queue_entry_singer_id(e, 0), e.ann);
  EXPECT_STREQ(kolo_core_queue_entry_title(e, 0), "Song B");
  EXPECT_STREQ(kolo_core_queue_entry_singer_name(e, 0), "Ann");

  ASSERT_EQ(kolo_core_restore_current(e, e.songA, e.bob), 1);
  EXPECT_EQ(kolo_core_current_song_id(e), e.songA);
  EXPECT_EQ(kolo_core_current_singer_id(e), e.bob);
  EXPECT_STREQ(kolo_core_current_singer_name(e), "Bob");

  ASSERT_EQ(kolo_core_restore_history_entry(e, e.songB, e.ann, "Ann", 1765470000.5), 1);
  const int32_t historyId = kolo_core_history_entry_id(e, 0);
  EXPECT_EQ(kolo_core_history_entry_played_at(e, 0), 1765470000.5);
  EXPECT_EQ(kolo_core_replay_history_entry(e, historyId, e.bob), 1);
  EXPECT_EQ(kolo_core_queue_entry_singer_id(e, 0), e.bob);
}

TEST(StateActions, PartnerArgumentsAreCheckedFirst) {
  Event e;
  const int32_t entry = kolo_core_enqueue_for_singer(e, e.songA, e.ann);
  const uint32_t partners[5] = {static_cast<uint32_t>(e.bob), 0, 0, 0, 0};
  EXPECT_EQ(kolo_core_set_queue_entry_partners(e, entry, partners, 5), 0);
  EXPECT_EQ(kolo_core_set_queue_entry_partners(e, entry, partners, -1), 0);
  EXPECT_EQ(kolo_core_set_queue_entry_partners(e, entry, nullptr, 1), 0);
  ASSERT_EQ(kolo_core_set_queue_entry_partners(e, entry, partners, 1), 1);
  EXPECT_EQ(kolo_core_queue_entry_partner_id(e, 0, 0), e.bob);
  EXPECT_STREQ(kolo_core_queue_entry_partner_name(e, 0, 0), "Bob");
  EXPECT_EQ(kolo_core_queue_entry_partner_id(e, 0, 4), 0);

  ASSERT_EQ(kolo_core_activate_queue_entry(e, entry), 1);
  EXPECT_EQ(kolo_core_set_current_partners(e, partners, 5), 0);
  EXPECT_EQ(kolo_core_set_current_partners(e, nullptr, 0), 1);
  EXPECT_EQ(kolo_core_current_partner_id(e, 0), 0);
  EXPECT_STREQ(kolo_core_current_partner_name(e, 0), "");
}

TEST(StateActions, HistoryCallsTakeAPosition) {
  Event e;
  ASSERT_EQ(kolo_core_restore_history_entry(e, e.songA, e.ann, "Ann", 100.0), 1);
  const kolo_partner_view bob{static_cast<uint32_t>(e.bob), "Bob"};
  EXPECT_EQ(kolo_core_set_history_partners(e, 1, &bob, 1), 0);  // at the length
  EXPECT_EQ(kolo_core_set_history_partners(e, -1, &bob, 1), 0);
  const std::string longName(1025, 'n');
  const kolo_partner_view tooLong{0, longName.c_str()};
  EXPECT_EQ(kolo_core_set_history_partners(e, 0, &tooLong, 1), 0);
  const kolo_partner_view unnamed{0, ""};
  EXPECT_EQ(kolo_core_set_history_partners(e, 0, &unnamed, 1), 0);
  ASSERT_EQ(kolo_core_set_history_partners(e, 0, &bob, 1), 1);
  EXPECT_STREQ(kolo_core_history_entry_partner_name(e, 0, 0), "Bob");

  const kolo_archive_member audio{"song.mp3", 1, 2};
  EXPECT_EQ(kolo_core_set_history_archive_identity(e, 0, &audio, nullptr), 0);
  EXPECT_EQ(kolo_core_set_queue_entry_archive_identity(e, 1, &audio, nullptr), 0);
}

TEST(StateActions, OperatorHistoryCommitResults) {
  Event e;
  EXPECT_EQ(kolo_core_operator_history_commit(e), -1);  // nothing open
  ASSERT_EQ(kolo_core_operator_history_begin(e), 1);
  EXPECT_EQ(kolo_core_operator_history_transaction_open(e), 1);
  EXPECT_EQ(kolo_core_operator_history_commit(e), 0);  // closed without a step
  EXPECT_EQ(kolo_core_operator_history_transaction_open(e), 0);

  ASSERT_EQ(kolo_core_operator_history_begin(e), 1);
  kolo_core_add_singer(e, "Cy");
  EXPECT_EQ(kolo_core_operator_history_commit(e), 1);
  EXPECT_EQ(kolo_core_operator_history_undo_count(e), 1);
  EXPECT_EQ(kolo_core_operator_history_undo(e), 1);
  EXPECT_EQ(kolo_core_singer_count(e), 4);
  EXPECT_EQ(kolo_core_operator_history_redo_count(e), 1);
  EXPECT_EQ(kolo_core_operator_history_redo(e), 1);
  EXPECT_EQ(kolo_core_singer_count(e), 5);
  kolo_core_operator_history_clear(e);
  EXPECT_EQ(kolo_core_operator_history_undo_count(e), 0);
}

TEST(StateActions, PlaybackStatusIsAStaticText) {
  Event e;
  const char* stopped = kolo_core_playback_status(e);
  EXPECT_STREQ(stopped, "stopped");
  EXPECT_EQ(kolo_core_play(e), 0);  // nothing current
  kolo_core_restore_current(e, e.songA, e.ann);
  EXPECT_EQ(kolo_core_play(e), 1);
  EXPECT_STREQ(kolo_core_playback_status(e), "playing");
  kolo_core_pause(e);
  EXPECT_STREQ(kolo_core_playback_status(e), "paused");
  kolo_core_stop(e);
  EXPECT_EQ(kolo_core_playback_status(e), stopped);
  kolo_core_set_music_volume(e, 0.5);
  EXPECT_EQ(kolo_core_music_volume(e), 0.5);
  EXPECT_EQ(kolo_core_move_queue_entry(e, 1, 0), 0);
}

TEST(StateActions, SongLookups) {
  Event e;
  EXPECT_EQ(kolo_core_song_count(e), 2);
  EXPECT_EQ(kolo_core_find_song_by_path(e, "/nonexistent/b.mp3"), e.songB);
  EXPECT_EQ(kolo_core_find_song_by_path(e, "/NONEXISTENT/b.mp3"), 0);
  EXPECT_EQ(kolo_core_find_song_by_path(e, nullptr), 0);
  EXPECT_EQ(kolo_core_song_index(e, e.songB), 1);
  EXPECT_EQ(kolo_core_song_index(e, 0), -1);
  EXPECT_EQ(kolo_core_song_index(e, -4), -1);
  EXPECT_EQ(kolo_core_song_index(e, 99), -1);
  EXPECT_STREQ(kolo_core_song_format(e, 1), "mp3");
  EXPECT_STREQ(kolo_core_song_path(e, 2), "");
  EXPECT_GE(kolo_core_singers_revision(e), 1u);
}

}  // namespace
