#include "../media/temp_tree.h"
#include "api/kolo_core.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Core {
  kolo_core* core = kolo_core_create();
  ~Core() { kolo_core_destroy(core); }
  operator kolo_core*() const { return core; }
};

TEST(ImportActions, AddSongTitleArtistAndFormatRules) {
  kolo::core::test::TempTree tree;
  const std::string path = tree.write("Some Artist - Some Title.mp3", "").string();
  Core core;

  const int32_t fromFile = kolo_core_add_song(core, path.c_str(), " \t\r\n", "Ignored", "");
  ASSERT_GT(fromFile, 0);
  const std::string fileTitle = kolo_core_song_title(core, 0);
  const std::string fileArtist = kolo_core_song_artist(core, 0);
  EXPECT_NE(fileTitle, " \t\r\n");
  EXPECT_NE(fileArtist, "Ignored");

  // The same path updates the same song.
  EXPECT_EQ(kolo_core_add_song(core, path.c_str(), "A", nullptr, "  mp3 "), fromFile);
  EXPECT_EQ(kolo_core_song_count(core), 1);
  EXPECT_STREQ(kolo_core_song_title(core, 0), "A");
  EXPECT_STREQ(kolo_core_song_artist(core, 0), "");
  EXPECT_STREQ(kolo_core_song_format(core, 0), "mp3");

  // Only space, tab, CR and LF are trimmed.
  kolo_core_add_song(core, path.c_str(), "\vB\f", "x", "");
  EXPECT_STRNE(kolo_core_song_title(core, 0), "A");
}

TEST(ImportActions, AddSongWithProvider) {
  kolo::core::test::TempTree tree;
  const std::string path = tree.write("song.mp3", "").string();
  Core core;
  kolo_core_set_parameter(core, "x", "y");
  ASSERT_EQ(kolo_core_add_singer(core, std::string(40000, 'x').c_str()), 0);
  const std::string error = kolo_core_last_error(core);

  EXPECT_EQ(kolo_core_add_song_with_provider(core, path.c_str(), "T", "A", "mp3", "not a provider!"), 0);
  EXPECT_EQ(kolo_core_last_error(core), error);
  EXPECT_GT(kolo_core_add_song_with_provider(core, path.c_str(), "T", "A", "mp3", " sc "), 0);
  EXPECT_STREQ(kolo_core_song_karaoke_provider(core, 0), "SC");
  EXPECT_GT(kolo_core_add_song_with_provider(core, path.c_str(), "T", "A", "mp3", ""), 0);
  EXPECT_STREQ(kolo_core_song_karaoke_provider(core, 0), "");
  EXPECT_GT(kolo_core_add_song_with_provider(core, path.c_str(), "T", "A", "mp3", nullptr), 0);
}

TEST(ImportActions, AddSongClearsSearchState) {
  kolo::core::test::TempTree tree;
  Core core;
  kolo_core_add_song(core, tree.write("a.mp3", "").c_str(), "A", "", "mp3");
  kolo_core_execute(core, "state");
  kolo_core_add_song(core, tree.write("b.mp3", "").c_str(), "B", "", "mp3");
  EXPECT_EQ(kolo_core_search_result_count(core), 0);
  EXPECT_EQ(kolo_core_query_result_count(core), 0);
}

TEST(ImportActions, AppendHistoryEntryKeepsTextsAsGiven) {
  kolo::core::test::TempTree tree;
  const std::string path = tree.write("song.mp3", "").string();
  Core core;
  ASSERT_EQ(kolo_core_append_history_entry(core, path.c_str(), " Spaced ", "", 0, "Ann", 1000.0), 1);
  EXPECT_STREQ(kolo_core_history_entry_title(core, 0), " Spaced ");
  EXPECT_STREQ(kolo_core_history_entry_singer_name(core, 0), "Ann");
  EXPECT_EQ(kolo_core_song_count(core), 0);  // the library is untouched
  ASSERT_EQ(kolo_core_append_history_entry_ex(core, path.c_str(), "", "", 0, "Bob", 2000.0, "sf"), 1);
  EXPECT_STREQ(kolo_core_history_entry_karaoke_provider(core, 1), "SF");
  EXPECT_EQ(kolo_core_append_history_entry_ex(core, path.c_str(), "", "", 0, "Bob", 2000.0, "??"), 0);
  EXPECT_EQ(kolo_core_append_history_entry(core, "", "", "", 0, "Bob", 2000.0), 0);
}

}  // namespace
