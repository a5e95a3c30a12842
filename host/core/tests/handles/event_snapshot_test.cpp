#include "handles/kolo_core_handles.h"

#include "../../../../kolo-core/tests/zip_metadata/zip_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string karaokeZip() {
  kolo::zip_test::Entry audio;
  audio.name = "Song.mp3";
  audio.data = "audio";
  kolo::zip_test::Entry graphics;
  graphics.name = "Song.cdg";
  graphics.data = "graphics";
  return kolo::zip_test::build({audio, graphics}).bytes;
}

struct CoreFree {
  void operator()(kolo_core* c) const { kolo_core_destroy(c); }
};
struct SnapshotFree {
  void operator()(kolo_event_snapshot* s) const { kolo_event_snapshot_free(s); }
};
using Core = std::unique_ptr<kolo_core, CoreFree>;
using Snapshot = std::unique_ptr<kolo_event_snapshot, SnapshotFree>;

// Two songs, one singer with a queued entry, a current entry and one played song.
Core eventCore() {
  Core core(kolo_core_create());
  const int32_t a = kolo_core_add_song(core.get(), "/media/a/One.mp3", "One", "Ann", "mp3");
  const int32_t b = kolo_core_add_song(core.get(), "/media/b/Two.mp3", "Two", "Bo", "mp3");
  const int32_t singer = kolo_core_add_singer(core.get(), "Sam");
  kolo_core_enqueue_for_singer(core.get(), a, singer);
  kolo_core_enqueue_for_singer(core.get(), b, singer);
  kolo_core_advance_for_singer(core.get(), singer);  // One is current
  kolo_core_advance_for_singer(core.get(), singer);  // One played, Two current
  kolo_core_enqueue_for_singer(core.get(), a, singer);
  return core;
}

TEST(EventSnapshot, CopiesTheEvent) {
  const Core core = eventCore();
  const Snapshot snapshot(kolo_core_capture_event_snapshot(core.get()));
  ASSERT_NE(snapshot, nullptr);
  ASSERT_EQ(kolo_event_snapshot_singer_count(snapshot.get()), 1u);
  kolo_singer_view singer{};
  ASSERT_EQ(kolo_event_snapshot_singer(snapshot.get(), 0, &singer), 1);
  EXPECT_STREQ(singer.name, "Sam");
  EXPECT_EQ(kolo_event_snapshot_singer(snapshot.get(), 1, &singer), 0);
  EXPECT_EQ(kolo_event_snapshot_singer(snapshot.get(), -1, &singer), 0);

  kolo_performance_view view{};
  view.played_at = -5;
  ASSERT_EQ(kolo_event_snapshot_queue_count(snapshot.get()), 1u);
  ASSERT_EQ(kolo_event_snapshot_queue_entry(snapshot.get(), 0, &view), 1);
  EXPECT_STREQ(view.title, "One");
  EXPECT_STREQ(view.singer_name, "Sam");
  EXPECT_EQ(view.played_at, -5);  // left as the caller set it
  ASSERT_EQ(kolo_event_snapshot_current(snapshot.get(), &view), 1);
  EXPECT_STREQ(view.path, "/media/b/Two.mp3");
  ASSERT_EQ(kolo_event_snapshot_history_count(snapshot.get()), 1u);
  ASSERT_EQ(kolo_event_snapshot_history_entry(snapshot.get(), 0, &view), 1);
  EXPECT_STREQ(view.artist, "Ann");
  EXPECT_GT(view.played_at, 0);

  kolo_partner_view partner{};
  kolo_archive_member member{};
  EXPECT_EQ(kolo_event_snapshot_queue_partner(snapshot.get(), 0, 0, &partner), 0);
  EXPECT_EQ(kolo_event_snapshot_current_partner(snapshot.get(), 4, &partner), 0);
  EXPECT_EQ(kolo_event_snapshot_queue_archive_member(snapshot.get(), 0, 0, &member), 0);
  EXPECT_EQ(kolo_event_snapshot_current_archive_member(snapshot.get(), 1, &member), 0);
  EXPECT_EQ(kolo_event_snapshot_history_archive_member(snapshot.get(), 0, 0, &member), 0);

  // The snapshot outlives changes of the event and the core itself.
  kolo_core_reset_event(core.get());
  EXPECT_EQ(kolo_event_snapshot_history_count(snapshot.get()), 1u);
}

TEST(EventSnapshot, PartnersAndArchiveMembers) {
  const fs::path zip = fs::temp_directory_path() / ("kolo-snapshot-" + std::to_string(::getpid()) + ".zip");
  std::ofstream(zip, std::ios::binary) << karaokeZip();
  const Core core = eventCore();
  const int32_t song = kolo_core_add_song(core.get(), zip.c_str(), "Packed", "Zed", "zip");
  ASSERT_GT(song, 0) << kolo_core_last_error(core.get());
  const int32_t other = kolo_core_add_singer(core.get(), "Pat");
  kolo_core_enqueue_for_singer(core.get(), song, other);
  kolo_core_advance_for_singer(core.get(), other);  // the package is current
  const uint32_t withPartner[] = {1};
  ASSERT_EQ(kolo_core_set_current_partners(core.get(), withPartner, 1), 1);
  const Snapshot snapshot(kolo_core_capture_event_snapshot(core.get()));
  kolo_partner_view partner{};
  ASSERT_EQ(kolo_event_snapshot_current_partner(snapshot.get(), 0, &partner), 1);
  EXPECT_EQ(partner.singer_id, 1u);
  EXPECT_STREQ(partner.name, "Sam");
  EXPECT_EQ(kolo_event_snapshot_current_partner(snapshot.get(), 1, &partner), 0);
  kolo_archive_member member{};
  ASSERT_EQ(kolo_event_snapshot_current_archive_member(snapshot.get(), 0, &member), 1);
  EXPECT_STREQ(member.name, "Song.mp3");
  EXPECT_EQ(member.size, 5u);
  ASSERT_EQ(kolo_event_snapshot_current_archive_member(snapshot.get(), 1, &member), 1);
  EXPECT_STREQ(member.name, "Song.cdg");
  EXPECT_EQ(member.size, 8u);
  EXPECT_EQ(kolo_event_snapshot_current_archive_member(snapshot.get(), 2, &member), 0);

  kolo_archive_identity* identity = kolo_core_current_archive_identity(core.get());
  ASSERT_NE(identity, nullptr);
  kolo_core_clear_current(core.get());
  ASSERT_EQ(kolo_archive_identity_member(identity, 1, &member), 1);
  EXPECT_STREQ(member.name, "Song.cdg");
  EXPECT_EQ(kolo_archive_identity_member(identity, -1, &member), 0);
  EXPECT_EQ(kolo_archive_identity_member(nullptr, 0, &member), 0);
  kolo_archive_identity_free(identity);
  kolo_archive_identity_free(nullptr);
  fs::remove(zip);
}

TEST(EventSnapshot, HistoryCopySharedUntilItChanges) {
  const Core core = eventCore();
  const Snapshot first(kolo_core_capture_event_snapshot(core.get()));
  const Snapshot second(kolo_core_capture_event_snapshot(core.get()));
  kolo_performance_view a{}, b{};
  kolo_event_snapshot_history_entry(first.get(), 0, &a);
  kolo_event_snapshot_history_entry(second.get(), 0, &b);
  EXPECT_EQ(a.title, b.title);  // the same copy: equal pointers
  kolo_core_advance_for_singer(core.get(), 1);
  const Snapshot third(kolo_core_capture_event_snapshot(core.get()));
  EXPECT_EQ(kolo_event_snapshot_history_count(third.get()), 2u);
  EXPECT_EQ(kolo_event_snapshot_history_count(first.get()), 1u);
}

TEST(EventSnapshot, NullArgumentsAndFreeOnAnotherThread) {
  EXPECT_EQ(kolo_core_capture_event_snapshot(nullptr), nullptr);
  EXPECT_EQ(kolo_event_snapshot_singer_count(nullptr), 0u);
  EXPECT_EQ(kolo_event_snapshot_current(nullptr, nullptr), 0);
  kolo_event_snapshot_free(nullptr);
  Core empty(kolo_core_create());
  const Snapshot none(kolo_core_capture_event_snapshot(empty.get()));
  kolo_performance_view view{};
  EXPECT_EQ(kolo_event_snapshot_current(none.get(), &view), 0);
  EXPECT_EQ(kolo_event_snapshot_history_entry(none.get(), 0, &view), 0);

  const Core core = eventCore();
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    kolo_event_snapshot* s = kolo_core_capture_event_snapshot(core.get());
    threads.emplace_back([s] {
      kolo_performance_view v{};
      kolo_event_snapshot_history_entry(s, 0, &v);
      kolo_event_snapshot_free(s);
    });
  }
  for (auto& t : threads) t.join();
}

TEST(SongList, ColumnsOfEachRow) {
  Core core(kolo_core_create());
  kolo_core_add_song(core.get(), "/m/Dir/=Sum, \"x\".mp3", "Title, One", "Art", "mp3");
  kolo_core_add_song(core.get(), "plain", "T", "A", "");
  kolo_core_add_song(core.get(), "/m/dir/", "T2", "A2", "");
  kolo_song_list* list = kolo_core_export_song_list(core.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(kolo_song_list_count(list), 3);
  EXPECT_STREQ(kolo_song_list_path(list, 0), "/m/Dir/=Sum, \"x\".mp3");
  EXPECT_STREQ(kolo_song_list_csv_filename(list, 0), "\"'=Sum, \"\"x\"\".mp3\"");
  EXPECT_STREQ(kolo_song_list_csv_title(list, 0), "\"Title, One\"");
  EXPECT_STREQ(kolo_song_list_csv_artist(list, 0), "Art");
  EXPECT_STREQ(kolo_song_list_text_line(list, 0), "/m/Dir/=Sum, \"x\".mp3");
  EXPECT_STREQ(kolo_song_list_csv_filename(list, 1), "plain");
  EXPECT_STREQ(kolo_song_list_csv_filename(list, 2), "");
  EXPECT_STREQ(kolo_song_list_path(list, 3), "");
  EXPECT_STREQ(kolo_song_list_path(list, -1), "");
  kolo_song_list_free(list);
  EXPECT_EQ(kolo_core_export_song_list(nullptr), nullptr);
  EXPECT_EQ(kolo_song_list_count(nullptr), 0);
  kolo_song_list_free(nullptr);
}

TEST(CsvEncodeField, Forms) {
  EXPECT_STREQ(kolo_csv_encode_field(nullptr), kolo_csv_encode_field(""));
  EXPECT_STREQ(kolo_csv_encode_field("a,b"), "\"a,b\"");
  EXPECT_STREQ(kolo_csv_encode_field("plain"), "plain");
  EXPECT_STREQ(kolo_csv_encode_field(std::string(32769, 'a').c_str()), "");
  EXPECT_STRNE(kolo_csv_encode_field(std::string(32768, 'a').c_str()), "");
}

}  // namespace
