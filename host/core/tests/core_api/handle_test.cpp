#include "api/core_handle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

struct Core {
  kolo_core* core = kolo_core_create();
  ~Core() { kolo_core_destroy(core); }
  operator kolo_core*() const { return core; }
};

TEST(CoreHandle, NullHandleGivesFailureValues) {
  EXPECT_STREQ(kolo_core_last_error(nullptr), "Invalid Kolo core");
  EXPECT_STREQ(kolo_core_rejection_report(nullptr), "{}");
  EXPECT_EQ(kolo_core_execute(nullptr, "state"), 0);
  EXPECT_EQ(kolo_core_last_status(nullptr), 500);
  EXPECT_STREQ(kolo_core_last_message(nullptr), "Invalid Kolo core");
  EXPECT_STREQ(kolo_core_last_reply(nullptr), "{\"status\":\"error\",\"message\":\"Invalid Kolo core\"}");
  EXPECT_EQ(kolo_core_add_singer(nullptr, "Ann"), 0);
  EXPECT_EQ(kolo_core_operator_history_commit(nullptr), -1);
  EXPECT_STREQ(kolo_core_playback_status(nullptr), "stopped");
  EXPECT_STREQ(kolo_core_song_path(nullptr, 0), "");
  EXPECT_EQ(kolo_core_song_index(nullptr, 1), -1);
  EXPECT_EQ(kolo_core_music_volume(nullptr), 0.0);
  EXPECT_EQ(kolo_core_queue_revision(nullptr), 0u);
  EXPECT_EQ(kolo_core_current_archive_identity(nullptr), nullptr);
  EXPECT_EQ(kolo_core_add_song(nullptr, "/x.mp3", "", "", ""), 0);
  kolo_core_set_parameter(nullptr, "a", "b");
  kolo_core_clear_parameters(nullptr);
  kolo_core_pause(nullptr);
  kolo_core_destroy(nullptr);
}

// A text of `length` bytes without a terminator, ending right before an
// unreadable page.
class GuardedText {
 public:
  explicit GuardedText(size_t length) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const size_t pages = (length + page - 1) / page + 1;
    size_ = pages * page;
    base_ = static_cast<char*>(::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ::mprotect(base_ + size_ - page, page, PROT_NONE);
    text_ = base_ + size_ - page - length;
    std::memset(text_, 'a', length);
  }
  ~GuardedText() { ::munmap(base_, size_); }
  const char* text() const { return text_; }

 private:
  char* base_ = nullptr;
  size_t size_ = 0;
  char* text_ = nullptr;
};

TEST(CoreHandle, TextAndPathAdmission) {
  Core core;
  const GuardedText unterminated(40 * 1024);
  EXPECT_EQ(kolo_core_add_singer(core, unterminated.text()), 0);
  EXPECT_STREQ(kolo_core_last_error(core), "Text input is unterminated or longer than 32 KiB");

  const std::string longest(32768, 'n');
  EXPECT_EQ(kolo_core_add_singer(core, longest.c_str()), 1);
  EXPECT_EQ(kolo_core_add_singer(core, (longest + "n").c_str()), 0);
  // Null is the empty text.
  ASSERT_EQ(kolo_core_add_singer(core, nullptr), 2);
  ASSERT_EQ(kolo_core_add_singer(core, ""), 3);
  EXPECT_EQ(std::string(kolo_core_singer_name(core, 1)), kolo_core_singer_name(core, 2));
  EXPECT_STREQ(kolo_core_last_error(core), "Text input is unterminated or longer than 32 KiB");

  // A path is checked first and must be UTF-8; its message wins.
  EXPECT_EQ(kolo_core_add_song(core, "/m/\xff.mp3", unterminated.text(), "", ""), 0);
  EXPECT_STREQ(kolo_core_last_error(core), "Path is missing, unterminated, or longer than 32 KiB");
  EXPECT_EQ(kolo_core_append_history_entry(core, unterminated.text(), "", "", 1, "Ann", 1.0), 0);
  EXPECT_STREQ(kolo_core_last_error(core), "Path is missing, unterminated, or longer than 32 KiB");
  EXPECT_EQ(kolo_core_find_song_by_path(core, unterminated.text()), 0);

  // Successful direct calls leave the text alone.
  EXPECT_EQ(kolo_core_add_singer(core, "Bob"), 4);
  EXPECT_STREQ(kolo_core_last_error(core), "Path is missing, unterminated, or longer than 32 KiB");
}

TEST(CoreHandle, ThreadTextBufferIsPerThread) {
  Core core;
  kolo_core_add_singer(core, "Ann");
  kolo_core_add_singer(core, "Bob");
  const char* first = kolo_core_singer_name(core, 0);
  const char* second = kolo_core_singer_name(core, 1);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "Bob");
  std::thread([&] { EXPECT_STREQ(kolo_core_singer_name(core, 0), "Ann"); }).join();
  EXPECT_STREQ(second, "Bob");
  // A failed getter leaves the buffer as it was.
  EXPECT_STREQ(kolo_core_singer_name(core, 5), "");
  EXPECT_STREQ(kolo_core_queue_entry_partner_name(core, 0, -1), "");
  EXPECT_STREQ(second, "Bob");
}

TEST(CoreHandle, RejectionReportOfAFreshHandleIsAllZero) {
  Core core;
  const std::string report = kolo_core_rejection_report(core);
  EXPECT_EQ(report.rfind("{\"rejected\":0,\"target\":0,", 0), 0u);
}

TEST(CoreHandle, LibraryChangeBookkeeping) {
  Core core;
  kolo_core& c = *core.core;
  c.searchResults = {0};
  c.queryResults = {0};
  c.plainMatches.valid = true;
  c.filteredMatches.valid = true;
  c.lastSearchUsedCache = true;
  kolo::core::SongRecord song;
  song.path = "/m/night.mp3";
  c.state.upsertSong(song);
  c.installedCache = kolo::core::buildCommonFilenameWordCache(c.state.songs(), 100);
  c.installedCache->lookup("night");
  c.installedCache->lookup("day");
  c.cacheHitTotal = UINT64_MAX;
  c.libraryGeneration = UINT64_MAX;
  kolo::core::api::noteLibraryChanged(c);
  EXPECT_TRUE(c.searchResults.empty());
  EXPECT_TRUE(c.queryResults.empty());
  EXPECT_FALSE(c.plainMatches.valid);
  EXPECT_EQ(c.plainMatches.songCount, 1u);
  EXPECT_FALSE(c.filteredMatches.valid);
  EXPECT_FALSE(c.lastSearchUsedCache);
  EXPECT_EQ(c.installedCache, nullptr);
  ASSERT_NE(c.retiredCache, nullptr);
  EXPECT_EQ(c.cacheHitTotal, UINT64_MAX);
  EXPECT_EQ(c.cacheMissTotal, 1u);
  EXPECT_EQ(c.libraryGeneration, 1u);
  EXPECT_EQ(c.cacheBuildGeneration, 2u);

  for (int i = 0; i < 150; ++i) {
    kolo::core::SongRecord s;
    s.path = "/m/" + std::to_string(i) + ".mp3";
    c.state.upsertSong(s);
  }
  kolo::core::api::noteLibraryReplaced(c);
  ASSERT_EQ(kolo_core_search_result_count(core), 100);
  EXPECT_STREQ(kolo_core_search_result_path(core, 99), "/m/98.mp3");
}

TEST(CoreHandle, CurrentArchiveIdentitySharesTheSongsIdentity) {
  Core core;
  kolo_core& c = *core.core;
  kolo::core::SongRecord song;
  song.path = "/m/pack.zip";
  const int32_t songId = c.state.upsertSong(song);
  const int32_t singer = kolo_core_add_singer(core, "Ann");
  ASSERT_EQ(kolo_core_restore_current(core, songId, singer), 1);
  EXPECT_EQ(kolo_core_current_archive_identity(core), nullptr);  // no identity yet

  const kolo_archive_member audio{"song.mp3", 0x11111111, 1000};
  const kolo_archive_member graphics{"song.cdg", 0x22222222, 2000};
  const kolo_archive_member unnamed{"", 0, 0};
  EXPECT_EQ(kolo_core_set_current_archive_identity(core, &audio, &unnamed), 0);
  ASSERT_EQ(kolo_core_set_current_archive_identity(core, &audio, &graphics), 1);
  kolo_archive_identity* identity = kolo_core_current_archive_identity(core);
  ASSERT_NE(identity, nullptr);
  EXPECT_EQ(identity->identity, c.state.current()->song.archiveIdentity);
  EXPECT_EQ(identity->identity->graphics.name, "song.cdg");
  EXPECT_EQ(identity->identity->audio.crc32, 0x11111111u);
  delete identity;
}

}  // namespace
