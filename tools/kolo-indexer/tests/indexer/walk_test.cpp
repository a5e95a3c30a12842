#include "walk/media_walk.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolo::indexer {
namespace {

namespace fs = std::filesystem;

const std::string kMpegFrame("\xFF\xFB\x90\x64\0\0\0\0", 8);

std::string cdg_stream(int packets) {
  std::string out;
  for (int i = 0; i < packets; ++i) {
    std::string packet(24, '\0');
    packet[0] = 9;
    packet[1] = 1;
    out += packet;
  }
  return out;
}

class Walk : public ::testing::Test {
 protected:
  void add(const std::string& rel, std::string_view content = kMpegFrame) { test::write_file(dir_ / rel, content); }
  std::vector<ScannedSong> scan() {
    index::AdmissionBudget budget;
    WalkContext context{0, 1, 0, &budget};
    auto songs = scan_media_roots(dir_.path(), context);
    EXPECT_TRUE(songs) << songs.error();
    return songs ? *songs : std::vector<ScannedSong>{};
  }
  std::map<std::string, ScannedSong> by_path() {
    std::map<std::string, ScannedSong> out;
    for (auto& song : scan()) out[song.media_rel] = song;
    return out;
  }
  test::TempDir dir_;
};

TEST_F(Walk, PairsCompanionsByFoldedStemInOneFolder) {
  add("Song.mp3");
  add("SONG.mp4");
  add("song.CDG", "anything");
  add("A/Other.mp3");
  add("B/Other.cdg", "x");
  add("Caf\xC3\xA9.mp3");
  add("Caf\xC3\xA9.cdg", "x");
  add("Cafe\xCC\x81.cdg", "x");  // the same name, decomposed: two companions, so none
  add("Stream.mp3");
  add("Stream.dat", cdg_stream(10));
  add("Pack.zip", "not a package");
  const auto songs = by_path();
  EXPECT_EQ(songs.at("Song.mp3").cdg_rel, "song.CDG");
  EXPECT_EQ(songs.at("SONG.mp4").cdg_rel, "song.CDG");
  EXPECT_EQ(songs.at("A/Other.mp3").cdg_rel, "");
  EXPECT_EQ(songs.at("Caf\xC3\xA9.mp3").cdg_rel, "");
  EXPECT_EQ(songs.at("Stream.mp3").cdg_rel, "Stream.dat");
  EXPECT_EQ(songs.count("Pack.zip"), 0u);
  EXPECT_EQ(songs.size(), 5u);
}

TEST_F(Walk, TextsFromFileNames) {
  const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
      {"Queen - Bohemian Rhapsody.mp3", "Queen", "Bohemian Rhapsody", ""},
      {" - Lonely Title.mp3", "", "- Lonely Title", ""},
      {"a - b - c.mp3", "a", "b - c", ""},
      {"Artist - Title [SC].mp3", "Artist", "Title", "SC"},
      {"[SF] Band - Hit.mp3", "Band", "Hit", "SF"},
      {"Artist [SC] Title.mp3", "", "Artist [SC] Title", ""},
  };
  for (const auto& [name, artist, title, provider] : cases) add(name);
  const auto songs = by_path();
  for (const auto& [name, artist, title, provider] : cases) {
    const auto& song = songs.at(name);
    EXPECT_EQ(song.artist, artist) << name;
    EXPECT_EQ(song.title, title) << name;
    EXPECT_EQ(song.provider, provider) << name;
  }
}

TEST_F(Walk, TagProviderDecides) {
  auto id3 = [](std::string_view value, uint8_t flags) {
    std::string body = std::string("\x03KARAOKE_PROVIDER\0", 18) + std::string(value);
    std::string frame = "TXXX";
    frame += std::string{0, 0, 0, static_cast<char>(body.size())};
    frame += std::string{static_cast<char>(flags), 0};
    frame += body;
    std::string tag = "ID3";
    tag += std::string{4, 0, 0, 0, 0, 0, static_cast<char>(frame.size())};
    return tag + frame + kMpegFrame;
  };
  add("A - One [SC].mp3", id3(" sf ", 0));
  add("A - Two [SC].mp3", id3("ABCD", 0));
  add("A - Three [SC].mp3", id3("SF", 0x40));
  add("A - Four [SC].mp3", id3("ZZ", 0));
  const auto songs = by_path();
  EXPECT_EQ(songs.at("A - One [SC].mp3").provider, "SF");
  EXPECT_EQ(songs.at("A - Two [SC].mp3").provider, "");
  EXPECT_EQ(songs.at("A - Three [SC].mp3").provider, "");
  EXPECT_EQ(songs.at("A - Four [SC].mp3").provider, "ZZ");
}

TEST_F(Walk, LinksFifosAndUnknownFiles) {
  add("real/Song.mp3");
  fs::create_symlink(dir_ / "real/Song.mp3", dir_ / "Linked.mp3");
  fs::create_directory_symlink(dir_ / "real", dir_ / "loop");
  ASSERT_EQ(::mkfifo((dir_ / "pipe.mp3").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe.bin").c_str(), 0644), 0);
  add("track", std::string(100, '\0') + kMpegFrame);
  add("notes.bin", "plain text");
  add("back\\slash.mp3");
  const auto songs = by_path();
  EXPECT_EQ(songs.size(), 3u);
  EXPECT_EQ(songs.count("real/Song.mp3"), 1u);
  EXPECT_EQ(songs.count("track"), 1u);
  EXPECT_EQ(songs.count("back\\slash.mp3"), 1u);
}

TEST_F(Walk, SortsByPathComponents) {
  add("a/b.mp3");
  add("a/b/c.mp3");
  const auto songs = scan();
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[0].media_rel, "a/b/c.mp3");
  EXPECT_EQ(songs[1].media_rel, "a/b.mp3");
}

TEST_F(Walk, NestingLimit) {
  std::string deep;
  for (int i = 0; i < 64; ++i) deep += "d/";
  add(deep + "song.mp3");
  EXPECT_EQ(scan().size(), 1u);
  fs::create_directories(dir_ / (deep + "d"));
  index::AdmissionBudget budget;
  WalkContext context{0, 1, 0, &budget};
  auto songs = scan_media_roots(dir_.path(), context);
  ASSERT_FALSE(songs);
  EXPECT_EQ(songs.error().rfind("Media folder nesting exceeded the safe depth limit: ", 0), 0u);
}

TEST_F(Walk, AnEntryThatStopsTheWalkIsNamed) {
  const std::pair<std::string, std::string> cases[] = {
      {"bad\xFF/song.mp3", "invalid UTF-8 directory: " + dir_.path() + "/bad\xEF\xBF\xBD"},
      {"ok/bad\xFE.mp3", "invalid UTF-8 media path: " + dir_.path() + "/ok/bad\xEF\xBF\xBD.mp3"},
      {"ok/x\xFE.cdg", "invalid UTF-8 CDG path: " + dir_.path() + "/ok/x\xEF\xBF\xBD.cdg"},
  };
  for (const auto& [rel, message] : cases) {
    fs::remove_all(dir_.path());
    fs::create_directory(dir_.path());
    add(rel, rel.ends_with(".cdg") ? "x" : kMpegFrame);
    index::AdmissionBudget budget;
    WalkContext context{0, 1, 0, &budget};
    auto songs = scan_media_roots(dir_.path(), context);
    ASSERT_FALSE(songs) << rel;
    EXPECT_EQ(songs.error(), message);
  }
}

// Root reads every folder, so the walk runs in a child as the unprivileged user.
TEST_F(Walk, AnUnreadableSubfolderIsNamed) {
  const std::string media = dir_ / "media";
  add("media/locked/song.mp3");
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(media, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(media + "/locked", fs::perms::owner_all);
  const std::string report = dir_ / "report.txt";
  test::write_file(report, "");
  fs::permissions(report, fs::perms::all);
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::getuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
      std::_Exit(3);
    }
    index::AdmissionBudget budget;
    WalkContext context{0, 1, 0, &budget};
    auto songs = scan_media_roots(media, context);
    std::ofstream(report) << (songs ? std::string("no failure") : songs.error());
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(test::read_file(report), media + "/locked: Permission denied");
}

TEST(WalkSniffs, MpegFrames) {
  auto bytes = [](std::string s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  EXPECT_TRUE(looks_like_mp3(bytes(kMpegFrame)));
  EXPECT_FALSE(looks_like_mp3(bytes("\xFF\xFB")));
  EXPECT_FALSE(looks_like_mp3(bytes(std::string(2000, '\0') + kMpegFrame)));  // past 1028 bytes
  const std::string id3_header("ID3\x04\0\0\0\0\0\x02", 10);
  EXPECT_TRUE(looks_like_mp3(bytes(id3_header + "ab" + kMpegFrame)));
  EXPECT_FALSE(looks_like_mp3(bytes(id3_header + "ab" + std::string(8, 'x'))));
  EXPECT_TRUE(looks_like_mp3(bytes(id3_header)));  // the tag runs past what was read
}

TEST(WalkSniffs, CdgPackets) {
  auto bytes = [](std::string s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  EXPECT_TRUE(looks_like_cdg(bytes(cdg_stream(4))));
  EXPECT_FALSE(looks_like_cdg(bytes(std::string(96, '\0'))));
  std::string mixed = cdg_stream(1) + std::string(72, '\0');  // 1 of 4 packets: too few
  EXPECT_FALSE(looks_like_cdg(bytes(mixed)));
}

TEST(WalkPaths, RelativePathAndCompanionKey) {
  EXPECT_EQ(*relative_path("/m", "/m/a/b.mp3"), "a/b.mp3");
  EXPECT_EQ(*relative_path("/m/", "/m//x\xFF.mp3"), "x\xEF\xBF\xBD.mp3");
  EXPECT_FALSE(relative_path("/m", "/n/a.mp3"));
  EXPECT_EQ(companion_key("/m/d/Song.CDG")->folded_stem, "song");
  EXPECT_EQ(companion_key("/m/d/Song.CDG")->directory, "/m/d");
  EXPECT_EQ(companion_key("/m/\xFF.cdg").error(), "invalid UTF-8 companion name");
}

}  // namespace
}  // namespace kolo::indexer
