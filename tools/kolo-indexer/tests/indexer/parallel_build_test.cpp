// The build runs on several threads; its files must not depend on how many.
#include "index/key_table.h"
#include "index/tracks.h"
#include "indexer/build_index.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace kolo::indexer {
namespace {

TEST(ParallelBuild, FilesAreTheSameForOneThreadAndSeveral) {
  test::TempDir dir;
  const std::string corpus = dir / "corpus";
  // Over one batch of songs and one stretch of keys per thread.
  const std::string command = std::string("python3 ") + KOLO_SOURCE_ROOT + "/scripts/make-media-corpus.py '" +
                              corpus + "' 9000 7";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string one = dir / "one", several = dir / "several";
  auto a = build_index({corpus}, one, 1);
  ASSERT_TRUE(a) << a.error();
  auto b = build_index({corpus}, several, 7);
  ASSERT_TRUE(b) << b.error();
  for (const char* file : {"tracks.tsv", "postings.tsv", "keys.fst"}) {
    EXPECT_TRUE(test::read_file(one + "/" + file) == test::read_file(several + "/" + file)) << file;
  }
  EXPECT_EQ(a->keys, b->keys);
  // The key map as the one-thread build with the earlier key map writer made
  // it for this corpus: its size and the checksum that ends it.
  const std::string map = test::read_file(several + "/keys.fst");
  EXPECT_EQ(map.size(), 431090u);
  EXPECT_EQ(map.substr(map.size() - 4), std::string("\x8f\xc7\x7f\x8d", 4));

  // The rows are every key of every song, in key order, each song once and in
  // ordinal order, as adding the songs one by one to an ordered map gives them.
  index::TrackReading reading;
  reading.media_root = "/";
  ASSERT_TRUE(index::parse_tracks(one + "/tracks.tsv", index::kTracksMaxLine, index::kTracksMaxFile, reading));
  std::map<std::string, std::vector<uint32_t>> keys;
  for (const auto& track : reading.tracks) {
    index::for_each_song_key(track, [&](std::string_view key) {
      if (key.size() < 2) return;
      auto& row = keys[std::string(key)];
      if (row.empty() || row.back() != track.ordinal) row.push_back(track.ordinal);
    });
  }
  std::string expected;
  for (const auto& [key, ordinals] : keys) {
    expected += key;
    for (uint32_t ordinal : ordinals) {
      expected.push_back('\t');
      expected.append(std::to_string(ordinal));
    }
    expected.push_back('\n');
  }
  EXPECT_TRUE(test::read_file(several + "/postings.tsv") == expected);
  EXPECT_EQ(b->keys, keys.size());
}

}  // namespace
}  // namespace kolo::indexer
