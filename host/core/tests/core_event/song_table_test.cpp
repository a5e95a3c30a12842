#include "event_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolo::core {
namespace {

using testing::song;

// Both indexes list every position once, in their order.
void expectIndexesWhole(const EventState& state) {
  const auto& table = state.songTable();
  const auto songs = table.songs();
  ASSERT_EQ(table.idIndex().size(), songs.size());
  ASSERT_EQ(table.pathIndex().size(), songs.size());
  for (size_t i = 1; i < songs.size(); ++i) {
    EXPECT_LT(songs[table.idIndex()[i - 1]].id, songs[table.idIndex()[i]].id);
    EXPECT_LT(songs[table.pathIndex()[i - 1]].path, songs[table.pathIndex()[i]].path);
  }
}

TEST(SongTable, UpsertAddsAndReplacesByPath) {
  EventState state;
  auto zip = std::make_shared<const KaraokeZipIdentity>(
      KaraokeZipIdentity{{"a.mp3", 1, 2}, {"a.cdg", 3, 4}});
  EXPECT_EQ(state.upsertSong(song("/m/b.mp3", "B", " sc ")), 1);
  EXPECT_EQ(state.upsertSong(song("/m/a.mp3", "A")), 2);
  EXPECT_EQ(state.providerSongCount(), 1u);
  EXPECT_EQ(state.findSong(1)->karaokeProvider, "SC");

  SongRecord replacement = song("/m/b.mp3", "B2");
  replacement.id = 77;
  replacement.cdgPath = "/m/b.cdg";
  replacement.archiveIdentity = zip;
  EXPECT_EQ(state.upsertSong(replacement), 1);
  const SongRecord* b = state.findSongByPath("/m/b.mp3");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->title, "B2");
  EXPECT_EQ(b->cdgPath, "/m/b.cdg");
  EXPECT_EQ(b->karaokeProvider, "");
  EXPECT_EQ(b->archiveIdentity, zip);
  EXPECT_EQ(state.providerSongCount(), 0u);
  EXPECT_EQ(state.idCounters().nextSongId, 3);  // no id handed out for the replacement
  expectIndexesWhole(state);
  EXPECT_EQ(state.singersRevision() + state.queueRevision() + state.historyRevision(), 3u);
}

TEST(SongTable, RefusedSongsChangeNothing) {
  EventState state;
  const struct {
    const char* name;
    SongRecord record;
  } cases[] = {
      {"empty path", song("", "T")},
      {"provider that is no code", song("/m/x.mp3", "T", "ABCD")},
      {"provider of punctuation", song("/m/x.mp3", "T", "S-C")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(state.upsertSong(c.record), 0) << c.name;
  }
  EXPECT_TRUE(state.songs().empty());
  EXPECT_EQ(state.idCounters().nextSongId, 1);
}

TEST(SongTable, ExhaustedIdSpaceRefusesNewPathsOnly) {
  EventState state;
  ASSERT_EQ(state.upsertSong(song("/m/a.mp3")), 1);
  state.raiseIdCounters(IdCounters{2147483647, 1, 1, 1});
  EXPECT_EQ(state.upsertSong(song("/m/new.mp3")), 0);
  EXPECT_EQ(state.upsertSong(song("/m/a.mp3", "again")), 1);
}

TEST(SongTable, LookupsNeedExactBytes) {
  EventState state;
  for (const char* path : {"/m/b", "/m/a/", "/m/a", "/m/\xc3\xa9", "/M/a"}) state.upsertSong(song(path));
  expectIndexesWhole(state);
  EXPECT_EQ(state.findSong(0), nullptr);
  EXPECT_EQ(state.findSongByPath("/m/A"), nullptr);
  EXPECT_EQ(state.findSongByPath("\\m\\a"), nullptr);
  EXPECT_EQ(state.findSongByPath("/m/a")->id, 3);
  EXPECT_EQ(state.findSongByPath("/m/\xc3\xa9")->id, 4);  // bytes compare unsigned: sorts last
  const auto& table = state.songTable();
  EXPECT_EQ(state.songs()[table.pathIndex().back()].path, "/m/\xc3\xa9");
}

TEST(CleanText, ControlsBecomeSpacesThenTrim) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"  Ann  ", "Ann"},
      {"A\x01" "B\x7f" "C", "A B C"},
      {"\t\r\n\x1f", ""},
      {"Zo\xc3\xab", "Zo\xc3\xab"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kolo::core
