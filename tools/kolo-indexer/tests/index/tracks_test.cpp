#include "index/tracks.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace kolo::index {
namespace {

using namespace std::string_literals;

constexpr std::string_view kHeader = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider\n";

struct Parsed {
  Done result;
  TrackReading reading;
};

Parsed parse(std::string_view content, std::string root = "/media") {
  test::TempDir dir;
  test::write_file(dir / "tracks.tsv", content);
  TrackReading reading;
  reading.media_root = std::move(root);
  Done result = parse_tracks(dir / "tracks.tsv", kTracksMaxLine, kTracksMaxFile, reading);
  return {std::move(result), std::move(reading)};
}

TEST(SongTable, ResolvesPathsLexically) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"/m", "a/b.mp3", "/m/a/b.mp3"},
      {"/m", "/abs/x.mp3", "/abs/x.mp3"},
      {"/m", "./a/../b.mp3", "/m/b.mp3"},
      {"/m", "../../x.mp3", "/x.mp3"},
      {"rel", "../../x", "../x"},
      {"/m", "a\\b.mp3", "/m/a\\b.mp3"},  // a backslash is a file-name byte here
      {"/", "..", "/"},
      {".", ".", "."},
      {"/m", "", ""},
  };
  for (const auto& [root, path, expected] : cases) {
    auto resolved = resolve_index_path(root, path);
    ASSERT_TRUE(resolved) << path;
    EXPECT_EQ(*resolved, expected) << root << " + " << path;
  }
  EXPECT_EQ(resolve_index_path("/m", "\xFF.mp3").error(), "index path is not UTF-8");
}

TEST(SongTable, EscapingRoundTripsAndKeepsUnknownEscapes) {
  const std::string value = "a\\b\tc\nd\re";
  EXPECT_EQ(escape_field(value), "a\\\\b\\tc\\nd\\re");
  EXPECT_EQ(unescape_field(escape_field(value)), value);
  EXPECT_EQ(unescape_field("a\\qb"), "a\\qb");
  EXPECT_EQ(unescape_field("end\\"), "end\\");
  EXPECT_EQ(*escaped_field_len("a\tb"), 4u);
  EXPECT_EQ(escaped_field_len(std::string("a\0b", 3)).error(), "index field contains NUL");
  EXPECT_TRUE(escaped_field_len(std::string(32768, 'x')));
  EXPECT_EQ(escaped_field_len(std::string(16385, '\t')).error(), kAdmissionMessage);
}

TEST(SongTable, ReadsRowsUnderEitherHeader) {
  auto six = parse(std::string(kHeader) + "0\ta.mp3\ta.cdg\tArt\\tist\tTitle\t sc \r\n+1\tb.mp3\t\t\t\n");
  ASSERT_TRUE(six.result) << six.result.error();
  ASSERT_EQ(six.reading.tracks.size(), 2u);
  const IndexTrack& first = six.reading.tracks[0];
  EXPECT_EQ(first.media_path, "/media/a.mp3");
  EXPECT_EQ(first.cdg_path, "/media/a.cdg");
  EXPECT_EQ(first.artist, "Art\tist");
  EXPECT_EQ(first.provider, "SC");
  EXPECT_EQ(six.reading.tracks[1].cdg_path, "");
  EXPECT_EQ(six.reading.tracks[1].ordinal, 1u);

  auto five = parse("ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\r\n0\tx.mp3\t\ta\tb\n");
  ASSERT_TRUE(five.result) << five.result.error();
  EXPECT_EQ(five.reading.tracks[0].provider, "");

  auto header_only = parse(kHeader);
  EXPECT_TRUE(header_only.result);
  EXPECT_TRUE(header_only.reading.header_seen);
  auto empty = parse("");
  EXPECT_TRUE(empty.result);
  EXPECT_FALSE(empty.reading.header_seen);
}

TEST(SongTable, ProviderColumnMustBeACode) {
  const std::pair<const char*, const char*> cases[] = {
      {" sc ", "SC"}, {"ABCD", ""}, {"S-C", ""}, {"", ""}, {"7", "7"}};
  for (const auto& [field, code] : cases) {
    auto parsed = parse(std::string(kHeader) + "0\tx.mp3\t\ta\tb\t" + field + "\n");
    ASSERT_TRUE(parsed.result) << parsed.result.error();
    EXPECT_EQ(parsed.reading.tracks[0].provider, code) << field;
  }
}

TEST(SongTable, RefusesBrokenRows) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF" + std::string(kHeader), "invalid index track header"},
      {std::string(kHeader.substr(0, kHeader.size() - 1)) + "\t\n", "invalid index track header"},
      {std::string(kHeader) + "0\ta.mp3\t\ta\n", "invalid index track row"},
      {std::string(kHeader) + "0\ta.mp3\t\ta\tb\tc\t\n", "invalid index track row"},
      {std::string(kHeader) + "0\ta.mp3\t\t\xFF\tb\n", "invalid index track row"},
      {std::string(kHeader) + "-0\ta.mp3\t\ta\tb\n", "invalid unsigned decimal number"},
      {std::string(kHeader) + "0x1\ta.mp3\t\ta\tb\n", "invalid unsigned decimal number"},
      {std::string(kHeader) + " 0\ta.mp3\t\ta\tb\n", "invalid unsigned decimal number"},
      {std::string(kHeader) + "\ta.mp3\t\ta\tb\n", "invalid unsigned decimal number"},
      {std::string(kHeader) + "4294967296\ta.mp3\t\ta\tb\n", "invalid unsigned decimal number"},
      {std::string(kHeader) + "1\ta.mp3\t\ta\tb\n", "invalid index track ordinal or media path"},
      {std::string(kHeader) + "0\t\t\ta\tb\n", "invalid index track ordinal or media path"},
      {std::string(kHeader) + "0\ta\\x.mp3\t\ta\tb\n1\tsub/../a\\x.mp3\t\t\t\n",
       "duplicate normalized media path"},
      {std::string(kHeader) + "0\ta.mp3\t\t" + std::string(32769, 'x') + "\tb\n", std::string(kAdmissionMessage)},
      {std::string(kHeader) + "0\ta.mp3\t\ta\0b\tb\n"s, "index field contains NUL"},
  };
  for (const auto& [content, message] : cases) {
    auto parsed = parse(content);
    EXPECT_EQ(parsed.result.error(), message) << content.substr(0, 80);
  }
  EXPECT_TRUE(parse(std::string(kHeader) + "0\ta.mp3\t\ta\tb\n1\tA.mp3\t\ta\tb\n").result);
}

TEST(SongTable, LongLinesAreRefusedBeforeTheyAreKept) {
  const std::string big(kTracksMaxLine + 10, 'x');
  EXPECT_EQ(parse(std::string(kHeader) + big + "\n").result.error(), kAdmissionMessage);
}

TEST(SongTable, RowsAreChargedToTheBudget) {
  test::TempDir dir;
  test::write_file(dir / "tracks.tsv", std::string(kHeader) + "0\ta.mp3\t\tab\tcd\tSC\n");
  AdmissionBudget budget;
  TrackReading reading;
  reading.media_root = "/m";
  reading.budget = &budget;
  ASSERT_TRUE(parse_tracks(dir / "tracks.tsv", kTracksMaxLine, kTracksMaxFile, reading));
  // "/m/a.mp3" (8) + artist 2 + title 2 + provider 2 + extension "mp3" 3.
  EXPECT_EQ(budget.reserved(), 2 * 17 + 400u);
}

TEST(SongTable, WriterOutputReadsBack) {
  test::TempDir dir;
  std::vector<IndexTrack> tracks = {{"/m/a.mp3", "/m/a.cdg", "A\\rt", "T\tx", "SC", 0},
                                    {"/m/b.mp3", "", "", "", "", 1}};
  ASSERT_TRUE(write_tracks(dir / "tracks.tsv", tracks));
  EXPECT_EQ(test::read_file(dir / "tracks.tsv"),
            std::string(kHeader) + "0\t/m/a.mp3\t/m/a.cdg\tA\\\\rt\tT\\tx\tSC\n1\t/m/b.mp3\t\t\t\t\n");
  TrackReading reading;
  reading.media_root = "/elsewhere";
  ASSERT_TRUE(parse_tracks(dir / "tracks.tsv", kTracksMaxLine, kTracksMaxFile, reading));
  ASSERT_EQ(reading.tracks.size(), 2u);
  EXPECT_EQ(reading.tracks[0].artist, "A\\rt");
  EXPECT_EQ(reading.tracks[0].title, "T\tx");
}

}  // namespace
}  // namespace kolo::index
