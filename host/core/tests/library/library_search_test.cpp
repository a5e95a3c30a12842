#include "library/library_search.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;

SongRecord song(int32_t id, std::string path, std::string artist, std::string title, std::string provider = {}) {
  SongRecord r;
  r.id = id;
  r.path = std::move(path);
  r.artist = std::move(artist);
  r.title = std::move(title);
  r.karaokeProvider = std::move(provider);
  return r;
}

const std::vector<SongRecord> kSongs = {
    song(1, "/m/Queen - Bohemian Rhapsody.mp3", "Queen", "Bohemian Rhapsody", "SF"),
    song(2, "/m/queens/Other.mp3", "Queens Of Noise", "Other", "DK"),
    song(3, "C:\\m\\QUEEN live.mp3", "Band", "Live", "KV"),
    song(4, "/m/\xC3\x96lk.mp3", "\xC3\x96lk", "Song", "XX"),
    song(5, "plain.mp3", "Plain", "Song", "sf"),
};

std::vector<int32_t> ids(const std::vector<SongRecord>& found) {
  std::vector<int32_t> out;
  for (const auto& s : found) out.push_back(s.id);
  return out;
}

TEST(LibrarySearch, Matches) {
  struct Case {
    const char* query;
    uint64_t limit;
    int32_t field;
    int32_t any;
    std::vector<int32_t> expected;
  } cases[] = {
      {"  Queen ", 0, 0, 0, {1, 3}},  // file names only: "queens" is a folder
      {"queen bohemian", 0, 1, 0, {}},
      {"queen bohemian", 0, 1, 1, {1, 2}},
      {"rhapsody", 0, 2, 0, {1}},
      {"sunfly", 0, 3, 0, {1}},
      {"sf", 0, 3, 0, {1, 5}},
      {"karaoke", 0, 3, 0, {2, 3}},
      {"\x01\x02  ", 2, 0, 0, {1, 2}},
      {"", 0, 0, 0, {1, 2, 3, 4, 5}},
      {"mp3", 0, 0, 0, {1, 2, 3, 4, 5}},
      {"mp3", 3, 0, 0, {1, 2, 3}},
      {"\xC3\xB6lk", 0, 1, 0, {}},
      {"\xC3\x96LK", 0, 1, 0, {4}},
      {"queen", 0, 0, 2, {}},
      {"queen", 0, 7, 0, {1, 3}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ids(searchSongs(kSongs, c.query, c.limit, c.field, c.any)), c.expected) << c.query << " " << c.field;
}

TEST(LibrarySearch, QueryWords) {
  const auto q = parseSearchQuery("\tAbc  DEF\x7F");
  EXPECT_EQ(q.text, "abc  def");
  ASSERT_EQ(q.words.size(), 2u);
  EXPECT_EQ(q.words[1].offset, 5u);
  EXPECT_EQ(q.words[1].length, 3u);
  EXPECT_EQ(karaokeProviderBrand("SYB"), "Party Tyme / Sybersound");
  EXPECT_EQ(karaokeProviderBrand("sf"), "");
}

}  // namespace
