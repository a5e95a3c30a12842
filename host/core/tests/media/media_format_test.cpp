#include "media/media_format.h"

#include "temp_tree.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;
using kolo::core::test::TempTree;

const std::string kFrame("\xFF\xFB\x90\x00", 4);

// Appends in place (operator+ chains trip a false gcc warning at -O3).
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

std::string cdgPackets(size_t graphics, size_t known, size_t total) {
  std::string bytes(total * 24, '\0');
  for (size_t i = 0; i < graphics; ++i) {
    bytes[i * 24] = 9;
    bytes[i * 24 + 1] = i < known ? 6 : 28;
  }
  return bytes;
}

TEST(MediaFormat, ExtensionLookup) {
  struct Case {
    const char* extension;
    const char* row;
  } cases[] = {{"MP3", "mp3"}, {".mp3", "mp3"}, {"mp", nullptr}, {"mp33", nullptr},
               {"txt", "txt"}, {".ZiP", "zip"}, {"", nullptr}};
  for (const Case& c : cases) {
    const auto row = mediaFormatByExtension(c.extension);
    if (c.row == nullptr) {
      EXPECT_FALSE(row) << c.extension;
    } else {
      ASSERT_TRUE(row) << c.extension;
      EXPECT_EQ(row->name, c.row);
    }
  }
  EXPECT_FALSE(hasMediaExtension("song.txt"));
  EXPECT_TRUE(hasMediaExtension("Song.WEBM"));
  EXPECT_FALSE(hasMediaExtension(".mp3"));
  EXPECT_TRUE(hasCdgExtension("a/Song.CDG"));
  EXPECT_TRUE(formatPairsWithCdg("mp3"));
  EXPECT_FALSE(formatPairsWithCdg("zip"));
  // A colon is an ordinary name byte here.
  EXPECT_EQ(songFormatText("Song: Live.zip"), "zip");
}

TEST(MediaFormat, ContentDecidesWithoutAnExtension) {
  TempTree tree;
  const auto mp3 = tree.write("song.bin", join({"junk", kFrame, std::string(100, '\0')}));
  const auto row = mediaFormatForPath(mp3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, "mp3");
  EXPECT_EQ(songFormatText(mp3), "mp3");
  EXPECT_FALSE(mediaFormatForPath(tree.link("link.bin", mp3)));
  EXPECT_FALSE(mediaFormatForPath(tree.fifo("pipe.bin")));
  EXPECT_FALSE(looksLikeMp3(tree.fifo("pipe.mp3")));

  std::string mp4("\0\0\0\x10" "ftypisom\0\0\0\0", 16);
  EXPECT_EQ(songFormatText(tree.write("clip.dat", join({mp4, std::string(16, '\0')}))), "mp4");
  std::string moov("\0\0\0\x10" "moovisom\0\0\0\0", 16);
  EXPECT_FALSE(looksLikeMp4(tree.write("movie.dat", join({moov, std::string(16, '\0')}))));
}

TEST(MediaFormat, Id3TagsAndFrameSearch) {
  TempTree tree;
  auto id3 = [](uint32_t size) {
    std::string h("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) h += static_cast<char>((size >> shift) & 0x7F);
    return h;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool mp3;
  } cases[] = {
      {"tag past the buffer", join({id3(10000), std::string(5000, 'x')}), true},
      {"frame after tag", join({id3(4), "abcd", kFrame}), true},
      {"junk after tag", join({id3(4), "abcd", "junk", kFrame}), false},
      {"tag end needs four bytes", join({id3(4), "abcd", "\xFF\xFB"}), false},
      {"frame at offset 1024", join({std::string(1024, 'x'), kFrame}), true},
      {"frame at offset 1025", join({std::string(1025, 'x'), kFrame}), false},
      {"three bytes", "\xFF\xFB\x90", false},
  };
  int n = 0;
  for (const Case& c : cases) EXPECT_EQ(looksLikeMp3(tree.write(join({"f", std::to_string(n++)}), c.bytes)), c.mp3) << c.what;
}

TEST(MediaFormat, CdgContentThresholds) {
  TempTree tree;
  struct Case {
    const char* what;
    std::string bytes;
    bool cdg;
  } cases[] = {
      {"150 of 300 with 50 known", cdgPackets(150, 50, 1000), true},
      {"149 of 300", cdgPackets(149, 149, 1000), false},
      {"49 known of 150", cdgPackets(150, 49, 1000), false},
      {"25 bytes", std::string(25, '\x09'), false},
      {"only unknown instructions", cdgPackets(10, 0, 10), false},
      {"small file", cdgPackets(2, 1, 4), true},
  };
  int n = 0;
  for (const Case& c : cases) EXPECT_EQ(looksLikeCdg(tree.write(join({"g", std::to_string(n++)}), c.bytes)), c.cdg) << c.what;
  EXPECT_FALSE(looksLikeCdg(tree.fifo("pipe.cdg")));
}

}  // namespace
