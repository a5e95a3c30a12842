#include "sidecar/song_sidecar.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace kolo::core;
using kolo::core::test::TempTree;
namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

SongRecord song(const fs::path& path, std::string artist = "Artist", std::string title = "Title") {
  SongRecord r;
  r.path = path.string();
  r.artist = std::move(artist);
  r.title = std::move(title);
  r.cdgPath = fs::path(path).replace_extension(".cdg").string();
  return r;
}

std::string expected(const std::string& artist, const std::string& title, const std::string& path,
                     bool favourite = false, const char* health = "OK") {
  return "{\n  \"schema\": \"kolo.song\",\n  \"version\": 1,\n  \"artist\": \"" + artist + "\",\n  \"songTitle\": \"" +
         title + "\",\n  \"mediaPath\": \"" + path + "\",\n  \"venueFavorite\": " + (favourite ? "true" : "false") +
         ",\n  \"filePairHealth\": \"" + health + "\"\n}\n";
}

TEST(SongSidecar, Paths) {
  EXPECT_EQ(songSidecarPath("/m/Song.mp3"), fs::path("/m/Song.json"));
  EXPECT_EQ(songSidecarPath("/m/Song"), fs::path("/m/Song.json"));
  EXPECT_EQ(songSidecarPath("/m/.hidden"), fs::path("/m/.hidden.json"));
  EXPECT_EQ(songSidecarPath("/m/a.b.zip"), fs::path("/m/a.b.json"));
}

TEST(SongSidecar, EscapesByteForByte) {
  EXPECT_EQ(escapeSidecarJson("a\"b\\c\td\ne\rf\x01g\x7F\xC3\xA9"), "a\\\"b\\\\c\\td\\ne\\rf g\x7F\xC3\xA9");
}

TEST(SongSidecar, WritesANewSidecarAndLeavesNoTemporary) {
  TempTree tree;
  const auto media = tree.write("Song.mp3", "x");
  writeSongSidecar(song(media, "A \"q\"", std::string("T\x01", 2)));
  EXPECT_EQ(slurp(tree.root() / "Song.json"), expected("A \\\"q\\\"", "T ", media.string()));
  EXPECT_EQ(names(tree.root()), (std::vector<std::string>{"Song.json", "Song.mp3"}));

  SongRecord plain = song(media, "Other");
  plain.cdgPath.clear();
  writeSongSidecar(plain);  // no companion: never written
  EXPECT_EQ(slurp(tree.root() / "Song.json"), expected("A \\\"q\\\"", "T ", media.string()));
}

TEST(SongSidecar, RefreshRules) {
  TempTree tree;
  const auto media = tree.write("Song.mp3", "x");
  const std::string path = media.string();
  struct Case {
    const char* what;
    std::string existing;
    std::string after;  // empty: left untouched
  } cases[] = {
      {"current with version 2 and empty artist",
       R"({"schema":"kolo.song","version":2,"artist":"","mediaPath":")" + path +
           R"(","filePairHealth":"OK","venueFavorite":false})",
       ""},
      {"missing version, carried flags",
       R"({"schema":"kolo.song","mediaPath":")" + path + R"(","filePairHealth":"  Bad ","venueFavorite":true})",
       expected("Artist", "Title", path, true, "BAD")},
      {"names another file",
       R"({"schema":"kolo.song","version":1,"mediaPath":"/else.mp3","filePairHealth":"BAD","venueFavorite":true})",
       expected("Artist", "Title", path)},
      {"a user's own JSON", R"({"mediaPath":"/else.mp3","notes":"mine"})", ""},
      {"not JSON at all", "not json", ""},
  };
  for (const Case& c : cases) {
    tree.write("Song.json", c.existing);
    writeSongSidecar(song(media));
    EXPECT_EQ(slurp(tree.root() / "Song.json"), c.after.empty() ? c.existing : c.after) << c.what;
  }
}

TEST(SongSidecar, ReadingKeepsDefaultsForForeignOrOversizedFiles) {
  TempTree tree;
  const auto media = tree.write("Song.mp3", "x");
  tree.write("Song.json", R"({"artist":"Sidecar","songTitle":"Name"})");
  auto view = readSongSidecar(media, media.string());
  EXPECT_EQ(view.artist, "Sidecar");
  EXPECT_TRUE(view.hasText);
  std::string big = R"({"artist":"Sidecar","pad":")";
  big += std::string(1048577 - big.size() - 2, 'x') + "\"}";
  ASSERT_EQ(big.size(), 1048577u);
  tree.write("Song.json", big);
  view = readSongSidecar(media, media.string());
  EXPECT_EQ(view.artist, "");
  EXPECT_EQ(view.filePairHealth, "OK");
  fs::remove(tree.root() / "Song.json");
  tree.fifo("Song.json");
  EXPECT_FALSE(readSongSidecar(media, media.string()).hasText);
}

TEST(SongSidecar, LinksAreNeverReplaced) {
  TempTree tree;
  const auto media = tree.write("Song.mp3", "x");
  const auto target = tree.write("victim.txt", "precious");
  tree.link("Song.json", target);
  writeSongSidecar(song(media));
  EXPECT_EQ(slurp(target), "precious");
  EXPECT_TRUE(fs::is_symlink(tree.root() / "Song.json"));
  // A link planted at the old fixed temporary name is not followed either.
  fs::remove(tree.root() / "Song.json");
  tree.link("Song.json.tmp", target);
  writeSongSidecar(song(media));
  EXPECT_EQ(slurp(target), "precious");
  EXPECT_EQ(slurp(tree.root() / "Song.json"), expected("Artist", "Title", media.string()));
}

}  // namespace
