#include "walk/ultrastar.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kolo::indexer::ultrastar {
namespace {

constexpr std::string_view kNotes = ": 0 2 5 la\n: 4 2 5 la\n- 8\n: 10 2 5 lo\nE\n";

class UltraStar : public ::testing::Test {
 protected:
  void SetUp() override { test::write_file(dir_ / "song.mp3", "audio"); }
  std::optional<UltraStarHeader> read(const std::string& text) {
    test::write_file(dir_ / "song.txt", text);
    return read_header(dir_ / "song.txt");
  }
  bool accepts(const std::string& header, std::string_view body = kNotes) {
    return read(header + std::string(body)).has_value();
  }
  test::TempDir dir_;
};

constexpr const char* kBase = "#TITLE:My Song\n#ARTIST:Band\n#MP3:song.mp3\n#BPM:300\n";

TEST_F(UltraStar, ReadsTitleArtistAndCanonicalAudio) {
  auto header = read(std::string("\xEF\xBB\xBF") + "#title: My Song \r\n#ARTIST:Band\n#MP3:song.mp3\n#BPM:300\n" +
                     std::string(kNotes));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->title, "My Song");
  EXPECT_EQ(header->artist, "Band");
  EXPECT_EQ(header->audio, std::filesystem::canonical(dir_ / "song.mp3").string());
}

TEST_F(UltraStar, HeaderRules) {
  const std::pair<std::string, bool> cases[] = {
      {kBase, true},
      {std::string(kBase) + "#title:Again\n", false},        // the same tag twice
      {std::string(kBase) + "#TITLE:\n", true},              // an empty value counts for nothing
      {std::string(kBase) + "#comment\n", false},            // no colon
      {std::string(kBase) + "#VERSION:1.0.0\n", true},
      {std::string(kBase) + "#VERSION:1.0\n", false},
      {std::string(kBase) + "#VERSION:3.0.0\n", false},
      {std::string(kBase) + "#VERSION:1.-1.0\n", false},
      {"#TITLE:T\n#ARTIST:A\n#MP3:song.mp3\n#BPM:150,5\n", true},
      {"#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#AUDIO:song.mp3\n#BPM:150,5\n", false},
      {"#VERSION:2.0.0\n#TITLE:T\n#ARTIST:A\n#MP3:song.mp3\n#BPM:150\n", false},  // MP3 alone in version 2
      {std::string(kBase) + "#GAP:-100\n", true},
      {std::string(kBase) + "#VERSION:1.0.0\n#GAP:-100\n", false},
      {std::string(kBase) + "#START:12.5\n#END:12500\n", false},  // END equal to START
      {std::string(kBase) + "#RELATIVE:maybe\n", false},
      {std::string(kBase) + "#VERSION:1.0.0\n#RELATIVE:no\n", false},
      {"#TITLE:T\n#ARTIST:A\n#MP3:../song.mp3\n#BPM:300\n", false},
      {"#TITLE:T\n#ARTIST:A\n#MP3:C:song.mp3\n#BPM:300\n", false},
      {"#TITLE:T\n#ARTIST:A\n#MP3:song.aac\n#BPM:300\n", false},
      {"#TITLE:T\n#MP3:song.mp3\n#BPM:300\n", false},
  };
  for (const auto& [header, ok] : cases) EXPECT_EQ(accepts(header), ok) << header;
  // Relative mode: a line break carries the beat shift as a second number.
  const std::string relative = std::string(kBase) + "#RELATIVE:YES\n";
  EXPECT_TRUE(accepts(relative, ": 0 2 5 la\n- 4 4\n: 0 2 5 lo\n"));
  EXPECT_FALSE(accepts(relative, ": 0 2 5 la\n- 4\n: 0 2 5 lo\n"));
}

TEST_F(UltraStar, BodyRules) {
  const std::pair<std::string, bool> cases[] = {
      {"\n\n\n", false},                             // no note
      {": 0 0 5 la\n", false},                       // length 0
      {": 0 2 5 \n", false},                         // nothing after the pitch but one space
      {": 0 2 5  \n", true},                         // a syllable that is one space
      {"B 0 100\n: 0 2 5 la\n", false},
      {"X 0 2 5 la\n", false},
      {": 8 2 5 la\n: 4 2 5 la\n", false},            // earlier start inside one phrase
      {"P1\n: 8 2 5 la\nP2\n: 4 2 5 la\n", true},     // players order their notes apart
      {"- 3 4\n: 0 2 5 la\n", false},                 // extra number without relative mode
  };
  for (const auto& [body, ok] : cases) EXPECT_EQ(accepts(kBase, body), ok) << body;
  EXPECT_FALSE(accepts(std::string(kBase) + "#VERSION:1.0.0\n", "P2\n: 0 2 5 la\n"));
  EXPECT_TRUE(accepts(std::string(kBase) + "#VERSION:1.0.0\n#P2:Singer\n", "P2\n: 0 2 5 la\n"));
  std::string many;
  for (int i = 0; i < 16385; ++i) many += ": " + std::to_string(i * 2) + " 1 5 a\n";
  EXPECT_FALSE(accepts(kBase, many));
}

TEST_F(UltraStar, AudioMustStayInsideTheFolderWithoutLinks) {
  test::write_file(dir_ / "songs/track.mp3", "audio");
  EXPECT_TRUE(accepts("#TITLE:T\n#ARTIST:A\n#MP3:songs/track.mp3\n#BPM:300\n"));
  std::filesystem::create_directory_symlink(dir_ / "songs", dir_ / "linked");
  EXPECT_FALSE(accepts("#TITLE:T\n#ARTIST:A\n#MP3:linked/track.mp3\n#BPM:300\n"));
  test::write_file(dir_ / "empty.mp3", "");
  EXPECT_FALSE(accepts("#TITLE:T\n#ARTIST:A\n#MP3:empty.mp3\n#BPM:300\n"));
}

TEST(UltraStarNumbers, WholeAndDecimal) {
  EXPECT_EQ(parse_whole("-12"), -12);
  for (const char* bad : {"", "-", "+1", "1a", "99999999999999999999"}) EXPECT_FALSE(parse_whole(bad)) << bad;
  EXPECT_EQ(parse_decimal("150,5", 0, false), 150.5);
  EXPECT_FALSE(parse_decimal("150,5", 2, false));
  EXPECT_FALSE(parse_decimal("-1", 0, false));
  EXPECT_EQ(parse_decimal("-1", 0, true), -1);
  for (const char* bad : {"1e5", "+1", "1 2", ".", "1.2.3"}) EXPECT_FALSE(parse_decimal(bad, 0, true)) << bad;
}

}  // namespace
}  // namespace kolo::indexer::ultrastar
