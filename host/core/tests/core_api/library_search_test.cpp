#include "api/core_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kolo::core::SongRecord;

struct Library {
  kolo_core* core = kolo_core_create();
  kolo_core& c = *core;

  Library() {
    add("/m/Love Train.mp3", "Love Train", "Harbor Lights", "");
    add("/m/Lovely Day.mp3", "Lovely Day", "Sunny", "SF");
    add("/m/Night Drive.mp3", "Night Drive", "Lover Boys", "SC");
    add("/m/Rain.cdg", "Rain", "Cloud Nine", "");
  }
  ~Library() { kolo_core_destroy(core); }

  void add(std::string path, std::string title, std::string artist, std::string provider) {
    SongRecord song;
    song.path = std::move(path);
    song.title = std::move(title);
    song.artist = std::move(artist);
    song.karaokeProvider = std::move(provider);
    c.state.upsertSong(song);
    kolo::core::api::noteLibraryChanged(c);
  }

  std::vector<std::string> searchTitles() const {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < kolo_core_search_result_count(core); ++i) {
      titles.emplace_back(kolo_core_search_result_title(core, i));
    }
    return titles;
  }
  std::vector<std::string> queryTitles() const {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < kolo_core_query_result_count(core); ++i) {
      titles.emplace_back(kolo_core_query_result_title(core, i));
    }
    return titles;
  }
};

using Titles = std::vector<std::string>;

TEST(LibrarySearch, SelectorsChooseTheFields) {
  Library lib;
  const struct {
    int32_t field, word;
    const char* query;
    Titles titles;
  } cases[] = {
      {3, 0, "lov", {"Love Train", "Lovely Day"}},                // file name
      {2, 0, "lov", {"Night Drive"}},                              // artist
      {1, 0, "lov", {"Love Train", "Lovely Day"}},                 // title
      {0, 0, "lov", {"Love Train", "Lovely Day", "Night Drive"}},  // all fields
      {0, 0, "sunfly", {"Lovely Day"}},                            // brand of SF
      {3, 0, "love rain", {"Love Train"}},
      {3, 1, "love rain", {"Love Train", "Lovely Day", "Rain"}},
      {3, 0, "  ", {"Love Train", "Lovely Day", "Night Drive", "Rain"}},
  };
  for (const auto& c : cases) {
    const int32_t found = kolo_core_search_library(lib.core, c.query, 0, c.field, c.word, 0, 0, nullptr);
    EXPECT_EQ(found, static_cast<int32_t>(c.titles.size())) << c.query << " field " << c.field;
    EXPECT_EQ(lib.searchTitles(), c.titles) << c.query << " field " << c.field;
  }
  EXPECT_EQ(kolo_core_quick_search(lib.core, "RAIN", 0), 2);
  EXPECT_EQ(kolo_core_search_library(lib.core, "", 2, 3, 0, 0, 0, nullptr), 2);
}

TEST(LibrarySearch, ProviderFilterAndRecentSongs) {
  Library lib;
  EXPECT_EQ(kolo_core_search_library(lib.core, "", 0, 0, 0, 0, 0, "?"), 2);
  EXPECT_EQ(lib.searchTitles(), (Titles{"Love Train", "Rain"}));
  // A filter that names no provider leaves the list as it was.
  EXPECT_EQ(kolo_core_search_library(lib.core, "", 0, 0, 0, 0, 0, "no such provider"), 0);
  EXPECT_EQ(lib.searchTitles(), (Titles{"Love Train", "Rain"}));
  EXPECT_EQ(kolo_core_query_library(lib.core, "", 0, 0, 0, 0, 0, 0, " sf "), 1);
  EXPECT_EQ(lib.queryTitles(), (Titles{"Lovely Day"}));

  const int32_t singer = kolo_core_add_singer(lib.core, "Ann");
  ASSERT_EQ(kolo_core_restore_history_entry(lib.core, 1, singer, "Ann", 10.0), 1);
  EXPECT_EQ(kolo_core_search_library(lib.core, "lov", 0, 1, 0, 1, 0, nullptr), 1);
  EXPECT_EQ(lib.searchTitles(), (Titles{"Lovely Day"}));
  EXPECT_EQ(kolo_core_query_library(lib.core, "lov", 0, 0, 1, 0, 1, 0, nullptr), 1);
  EXPECT_EQ(lib.queryTitles(), (Titles{"Lovely Day"}));
}

TEST(LibraryQuery, PlainQuerySearchesFileNamesAndPages) {
  Library lib;
  // Without any filter even "all fields" means file names.
  EXPECT_EQ(kolo_core_query_library(lib.core, "lover", 0, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(kolo_core_query_library(lib.core, "lover", 0, 0, 0, 0, 0, 1, nullptr), 1);  // venue: filtered
  EXPECT_EQ(kolo_core_query_library(lib.core, "", 1, 2, 0, 0, 0, 0, nullptr), 4);
  EXPECT_EQ(lib.queryTitles(), (Titles{"Lovely Day", "Night Drive"}));
  EXPECT_EQ(kolo_core_query_library(lib.core, "", 9, 2, 0, 0, 0, 0, nullptr), 4);
  EXPECT_TRUE(lib.queryTitles().empty());
  EXPECT_EQ(kolo_core_query_library(lib.core, "", -3, -1, 0, 0, 0, 0, nullptr), 4);  // 0 and 100
  EXPECT_EQ(lib.queryTitles().size(), 4u);
}

TEST(LibraryQuery, ExtendingTheTextRefinesTheKeptList) {
  Library lib;
  ASSERT_EQ(kolo_core_query_library(lib.core, "lo", 0, 10, 0, 0, 0, 0, nullptr), 2);
  ASSERT_TRUE(lib.c.plainMatches.valid);
  // A kept position that no longer matches shows the list is refined, not rescanned.
  lib.c.plainMatches.positions = {0, 1, 3};
  EXPECT_EQ(kolo_core_query_library(lib.core, "lo", 0, 10, 0, 0, 0, 0, nullptr), 3);
  EXPECT_EQ(kolo_core_query_library(lib.core, "lov", 0, 10, 0, 0, 0, 0, nullptr), 2);
  EXPECT_EQ(lib.c.plainMatches.text, "lov");
  EXPECT_EQ(lib.queryTitles(), (Titles{"Love Train", "Lovely Day"}));
  // A shorter text scans again.
  EXPECT_EQ(kolo_core_query_library(lib.core, "r", 0, 10, 0, 0, 0, 0, nullptr), 3);

  // A refused text clears the kept list.
  const std::string tooLong(32769, 'x');
  EXPECT_EQ(kolo_core_query_library(lib.core, tooLong.c_str(), 0, 10, 0, 0, 0, 0, nullptr), 0);
  EXPECT_STREQ(kolo_core_last_error(lib.core), "Text input is unterminated or longer than 32 KiB");
  EXPECT_FALSE(lib.c.plainMatches.valid);
}

TEST(LibraryQuery, SongTableChangesEmptyTheLists) {
  Library lib;
  ASSERT_EQ(kolo_core_query_library(lib.core, "", 0, 10, 0, 0, 0, 0, nullptr), 4);
  ASSERT_EQ(kolo_core_search_library(lib.core, "", 10, 0, 0, 0, 0, nullptr), 4);
  lib.add("/m/New.mp3", "New", "", "");
  EXPECT_EQ(kolo_core_query_result_count(lib.core), 0);
  EXPECT_EQ(kolo_core_search_result_count(lib.core), 0);
  EXPECT_EQ(kolo_core_query_result_song_id(lib.core, 0), 0);
}

TEST(LibraryQuery, CommonWordCacheAnswersSingleWords) {
  Library lib;
  lib.add("/m/Karaoke Party.mp3", "Party", "", "");
  lib.c.installedCache = kolo::core::buildCommonFilenameWordCache(lib.c.state.songs(), 100);
  ASSERT_EQ(kolo_core_search_library(lib.core, "rain", 10, 3, 0, 0, 0, nullptr), 2);
  EXPECT_TRUE(lib.c.lastSearchUsedCache);
  EXPECT_EQ(lib.searchTitles(), (Titles{"Love Train", "Rain"}));
  // The library holds provider songs and "karaoke" is part of brand names:
  // the plain query scans instead of asking the cache.
  ASSERT_EQ(kolo_core_query_library(lib.core, "karaoke", 0, 10, 0, 0, 0, 0, nullptr), 1);
  EXPECT_FALSE(lib.c.lastSearchUsedCache);
  ASSERT_EQ(kolo_core_query_library(lib.core, "sc", 0, 10, 0, 0, 0, 0, nullptr), 0);
  EXPECT_FALSE(lib.c.lastSearchUsedCache);
  ASSERT_EQ(kolo_core_query_library(lib.core, "night", 0, 10, 0, 0, 0, 0, nullptr), 1);
  EXPECT_TRUE(lib.c.lastSearchUsedCache);
  EXPECT_TRUE(lib.c.plainMatches.valid);
  // A cache built for another table size is not consulted.
  SongRecord extra;
  extra.path = "/m/x.mp3";
  lib.c.state.upsertSong(extra);
  ASSERT_EQ(kolo_core_search_library(lib.core, "rain", 10, 3, 0, 0, 0, nullptr), 2);
  EXPECT_FALSE(lib.c.lastSearchUsedCache);
}

}  // namespace
