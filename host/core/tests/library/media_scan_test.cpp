#include "library/media_scan.h"
#include "library/song_records.h"

#include "../../../../kolo-core/tests/zip_metadata/zip_builder.h"
#include "../media/temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace kolo::core;
using kolo::core::test::TempTree;
namespace fs = std::filesystem;

const std::string kMp3("\xFF\xFB\x90\x00 mp3 data", 13);

std::string cdg() {
  std::string bytes(24 * 4, '\0');
  for (int i = 0; i < 4; ++i) {
    bytes[i * 24] = 9;
    bytes[i * 24 + 1] = 1;
  }
  return bytes;
}

std::string karaokeZip() {
  kolo::zip_test::Entry audio;
  audio.name = "Song.mp3";
  audio.data = "audio";
  kolo::zip_test::Entry graphics;
  graphics.name = "Song.cdg";
  graphics.data = "graphics";
  return kolo::zip_test::build({audio, graphics}).bytes;
}

std::string scanError(const fs::path& folder, const MediaScanLimits& limits = {}) {
  try {
    collectMediaFolderSongs(folder, limits);
  } catch (const fs::filesystem_error& e) {
    // "filesystem error: <message>: <system text> [path]"
    std::string what = e.what();
    what.erase(0, what.find(": ") + 2);
    return what.substr(0, what.find(':'));
  }
  return {};
}

std::string relative(const TempTree& tree, const std::string& path) {
  return path.empty() ? "" : fs::path(path).lexically_relative(fs::canonical(tree.root())).string();
}

TEST(MediaScan, SmallTreeGivesSongsInPathOrder) {
  TempTree tree;
  tree.write("b.mp3", kMp3);
  tree.write("B.mp3", kMp3);
  tree.write("a/z.mp3", kMp3);
  tree.write("pairs/SF123-01 - Artist - Title.mp3", kMp3);
  tree.write("pairs/sf123-01 - artist - TITLE.cdg", cdg());
  tree.write("pairs/[SC] Singer - Hit.mp3", kMp3);
  tree.write("pairs/[SC] Singer - Hit.cdg", cdg());
  tree.write("pairs/Twice.mp3", kMp3);
  tree.write("pairs/Twice.cdg", cdg());
  tree.write("pairs/Twice.dat", cdg());
  tree.write("pairs/track", kMp3);
  tree.write("pkg/Band - Tune.zip", karaokeZip());
  tree.write("pkg/Band - Tune.cdg", cdg());
  tree.write("pkg/broken.zip", "not a zip");
  tree.write("star/a.mp3", kMp3);
  tree.write("star/song.txt", "#TITLE:Star Title\n#ARTIST:Star Artist\n#MP3:a.mp3\n#BPM:300\n: 0 4 60 La\nE\n");
  tree.write("notes.txt", "just notes");
  tree.link("linked", tree.root() / "pairs");
  tree.link("pairs/link.mp3", tree.root() / "b.mp3");
  tree.fifo("pairs/pipe.mp3");
  tree.fifo("pairs/pipe.cdg");

  const auto songs = collectMediaFolderSongs(tree.root());
  struct Expected {
    std::string path, artist, title, format, cdg, provider;
  };
  const std::vector<Expected> expected = {
      {"B.mp3", "", "B", "mp3", "", ""},
      {"a/z.mp3", "", "z", "mp3", "", ""},
      {"b.mp3", "", "b", "mp3", "", ""},
      {"pairs/SF123-01 - Artist - Title.mp3", "Artist", "Title", "mp3", "pairs/sf123-01 - artist - TITLE.cdg", ""},
      {"pairs/Twice.mp3", "", "Twice", "mp3", "", ""},
      {"pairs/[SC] Singer - Hit.mp3", "Singer", "Hit", "mp3", "pairs/[SC] Singer - Hit.cdg", "SC"},
      {"pairs/track", "", "track", "mp3", "", ""},
      {"pkg/Band - Tune.zip", "Band", "Tune", "zip", "", ""},
      {"star/a.mp3", "", "a", "mp3", "", ""},
      {"star/song.txt", "Star Artist", "Star Title", "ultrastar", "", ""},
  };
  ASSERT_EQ(songs.size(), expected.size());
  for (size_t i = 0; i < songs.size(); ++i) {
    const auto& e = expected[i];
    EXPECT_EQ(songs[i].id, static_cast<int32_t>(i + 1));
    EXPECT_EQ(relative(tree, songs[i].path), e.path);
    EXPECT_EQ(songs[i].artist, e.artist) << e.path;
    EXPECT_EQ(songs[i].title, e.title) << e.path;
    EXPECT_EQ(songs[i].format, e.format) << e.path;
    EXPECT_EQ(relative(tree, songs[i].cdgPath), e.cdg) << e.path;
    EXPECT_EQ(songs[i].karaokeProvider, e.provider) << e.path;
  }
  ASSERT_TRUE(songs[7].archiveIdentity);
  EXPECT_EQ(songs[7].archiveIdentity->audio.name, "Song.mp3");
  EXPECT_EQ(songs[7].archiveIdentity->graphics.size, 8u);
  EXPECT_FALSE(songs[0].archiveIdentity);

  // Songs with a companion got sidecars; a second scan keeps order and names.
  EXPECT_TRUE(fs::exists(tree.root() / "pairs/SF123-01 - Artist - Title.json"));
  EXPECT_FALSE(fs::exists(tree.root() / "b.json"));
  const auto again = collectMediaFolderSongs(tree.root());
  ASSERT_EQ(again.size(), songs.size());
  for (size_t i = 0; i < songs.size(); ++i) {
    EXPECT_EQ(again[i].path, songs[i].path);
    EXPECT_EQ(again[i].title, songs[i].title);
    EXPECT_EQ(again[i].cdgPath, songs[i].cdgPath);
  }
}

TEST(MediaScan, ColonsAndBackslashesAreNameBytes) {
  TempTree tree;
  tree.write("Band - Song: Live.zip", karaokeZip());
  tree.write("Band - Song: Live.cdg", cdg());
  tree.write("A\\B - Title.mp3", kMp3);
  tree.write("A\\B - Title.cdg", cdg());
  const auto songs = collectMediaFolderSongs(tree.root());
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0].artist, "A B");  // a backslash cannot stand in a name field
  EXPECT_EQ(relative(tree, songs[0].cdgPath), "A\\B - Title.cdg");
  EXPECT_EQ(songs[1].format, "zip");
  EXPECT_EQ(songs[1].title, "Song Live");
  EXPECT_TRUE(songs[1].archiveIdentity);
}

TEST(MediaScan, LimitsCountWhatTheyName) {
  TempTree tree;
  tree.write("one/two/three/x.mp3", kMp3);
  tree.write("one/y.mp3", kMp3);
  tree.link("one/link", tree.root());
  MediaScanLimits limits;
  limits.maxDepth = 3;
  EXPECT_EQ(scanError(tree.root(), limits), "");
  limits.maxDepth = 2;
  EXPECT_EQ(scanError(tree.root(), limits), "Media folder nesting exceeded the safe depth limit");
  limits = {};
  limits.maxDirectories = 4;  // the folder itself and three below it
  EXPECT_EQ(scanError(tree.root(), limits), "");
  limits.maxDirectories = 3;
  EXPECT_EQ(scanError(tree.root(), limits), "Media folder exceeded the safe directory limit");
  limits = {};
  limits.maxEntries = 6;  // one, link, two, y.mp3, three, x.mp3
  EXPECT_EQ(scanError(tree.root(), limits), "");
  limits.maxEntries = 5;
  EXPECT_EQ(scanError(tree.root(), limits), "Media folder exceeded the safe entry limit");
  limits = {};
  limits.maxSongs = 2;
  EXPECT_EQ(scanError(tree.root(), limits), "");
  limits.maxSongs = 1;
  EXPECT_EQ(scanError(tree.root(), limits), "Media folder exceeded the safe song limit");
}

TEST(MediaScan, SixtyFourLevelsScanAndTheNextFails) {
  TempTree tree;
  fs::path deep = tree.root();
  for (int level = 1; level <= 64; ++level) deep /= "d";
  fs::create_directories(deep);
  std::ofstream(deep / "song.mp3") << kMp3;
  EXPECT_EQ(collectMediaFolderSongs(tree.root()).size(), 1u);
  fs::create_directories(deep / "e");
  try {
    collectMediaFolderSongs(tree.root());
    ADD_FAILURE() << "the 65th level was scanned";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.path1(), fs::canonical(tree.root()) / deep.lexically_relative(tree.root()) / "e");
    EXPECT_EQ(e.code(), std::errc::value_too_large);
  }
}

TEST(MediaScan, FolderRefusals) {
  TempTree tree;
  const auto file = tree.write("file.mp3", kMp3);
  EXPECT_EQ(scanError(tree.root() / "missing"), "Could not resolve media folder");
  EXPECT_EQ(scanError(file), "Media folder is not a directory");
  tree.write("real/a.mp3", kMp3);
  const auto link = tree.link("via", tree.root() / "real");
  EXPECT_EQ(collectMediaFolderSongs(link).size(), 1u);
  EXPECT_TRUE(collectMediaFolderSongs(tree.root() / "real/..").size() >= 1);
  tree.write(std::string("bad\xFFname.mp3"), kMp3);
  EXPECT_EQ(scanError(tree.root()), "Media file name is not valid UTF-8");
}

// Run in a child that drops to an unprivileged user when started as root,
// since permissions do not bind the superuser.
TEST(MediaScan, UnreadableSubfolderEndsTheScan) {
  TempTree tree;
  fs::permissions(tree.root(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                   fs::perms::group_read | fs::perms::others_read);
  tree.write("open/b.mp3", kMp3);
  tree.write("locked/a.mp3", kMp3);
  fs::permissions(tree.root() / "locked", fs::perms::none);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      ::_exit(2);
    }
    // The readable part scans, so only the locked folder can fail.
    if (collectMediaFolderSongs(tree.root() / "open").size() != 1) ::_exit(3);
    ::_exit(scanError(tree.root()) == "Could not open media folder" ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not drop privileges, 3: the open folder did not scan, "
                                       "4: the locked folder did not end the scan";
}

TEST(MediaScan, PathOrder) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"/r/a/z.mp3", "/r/b.mp3", true},
      {"/r/B.mp3", "/r/a.mp3", true},
      {"/r/a", "/r/a/b", true},
      {"/r/a/b", "/r/a", false},
      {"/r/a", "/r/a", false},
      // U+FF5E sorts after U+1F600 in byte order but before it in UTF-16 units.
      {"/r/\xF0\x9F\x98\x80", "/r/\xEF\xBD\x9E", true},
  };
  for (const Case& c : cases) EXPECT_EQ(pathOrderLess(c.a, c.b), c.less) << c.a << " " << c.b;
}

TEST(CdgCompanion, Lookup) {
  TempTree tree;
  const auto song = tree.write("one/Song.mp3", kMp3);
  EXPECT_EQ(findCdgCompanion(song).status, 0);
  tree.write("one/SONG.cdg", cdg());
  const auto found = findCdgCompanion(song);
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.path, fs::canonical(tree.root() / "one/SONG.cdg").string());
  tree.write("one/song.dat", cdg());
  EXPECT_EQ(findCdgCompanion(song).status, 2);
  EXPECT_EQ(findCdgCompanion(tree.root() / "one/Song.zip").status, 0);
  EXPECT_EQ(findCdgCompanion(song, [] { return true; }).status, 3);
  EXPECT_EQ(findCdgCompanion(tree.root() / "none/Song.mp3").status, 3);
  EXPECT_TRUE(needsCdgCompanionCheck(true, false, false));
  EXPECT_FALSE(needsCdgCompanionCheck(true, false, true));
  EXPECT_TRUE(needsCdgCompanionCheck(false, true, true));
}

TEST(CdgCompanion, EntryLimit) {
  TempTree tree;
  const auto song = tree.write("Song.mp3", kMp3);
  tree.write("Song.cdg", cdg());
  for (int i = 0; i < 9998; ++i) std::ofstream(tree.root() / std::to_string(i));
  EXPECT_EQ(findCdgCompanion(song).status, 1);  // 10,000 entries
  std::ofstream(tree.root() / "one-more");
  EXPECT_EQ(findCdgCompanion(song).status, 3);
}

TEST(SongRecords, SingleFile) {
  TempTree tree;
  tree.write("dir/Artist - Title.mp3", kMp3);
  tree.write("dir/Artist - Title.cdg", cdg());
  const auto record = songRecordFromFile(7, tree.root() / "dir/../dir/Artist - Title.mp3", true);
  EXPECT_EQ(record.id, 7);
  EXPECT_EQ(record.path, fs::canonical(tree.root() / "dir/Artist - Title.mp3").string());
  EXPECT_EQ(record.artist, "Artist");
  EXPECT_EQ(record.title, "Title");
  EXPECT_EQ(record.cdgPath, fs::canonical(tree.root() / "dir/Artist - Title.cdg").string());
  EXPECT_EQ(songRecordFromFile(7, tree.root() / "dir/Artist - Title.mp3", false).cdgPath, "");
  // The single-file builder never writes a sidecar.
  EXPECT_FALSE(fs::exists(tree.root() / "dir/Artist - Title.json"));
}

}  // namespace
