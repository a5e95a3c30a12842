#include "lyric_parse.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace kolo::lyrics::test;

struct Segment {
  uint32_t time;
  std::string text;
};

Parsed parse_segments(const std::vector<Segment>& input, uint32_t format = 2, uint32_t type = 1) {
  std::vector<SyltSegment> segments;
  for (const auto& s : input) segments.push_back({s.time, s.text.data(), s.text.size()});
  LyricParseView view{};
  return take(kolo_lyrics_parse(KOLO_LYRICS_SYLT_SEGMENTS, nullptr, 0, segments.data(),
                                segments.size(), format, type, &view),
              view);
}

TEST(Sylt, SegmentsBecomeLinesOfWords) {
  const Parsed parsed = parse_segments({{0, "Hel"}, {500, "lo\n"}, {1000, "World"}});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "id3-sylt-milliseconds");
  const std::vector<CueOut> cues = {
      {0, kNone, "Hello", {{0, kNone, "Hel"}, {500, kNone, "lo"}}},
      {1000, kNone, "World", {{1000, kNone, "World"}}},
  };
  EXPECT_EQ(parsed.cues, cues);
  EXPECT_TRUE(parsed.metadata.empty());
  EXPECT_TRUE(parsed.remarks.empty());
}

TEST(Sylt, LineBreaksInsideSegments) {
  const std::vector<CueOut> leading = {{100, kNone, "A", {{100, kNone, "A"}}}};
  EXPECT_EQ(parse_segments({{100, "\nA"}}).cues, leading);
  const std::vector<CueOut> crlf = {{10, kNone, "a", {{10, kNone, "a"}}},
                                    {10, kNone, "b", {{10, kNone, "b"}}}};
  EXPECT_EQ(parse_segments({{10, "a\r\nb"}}).cues, crlf);
  const std::vector<CueOut> empty_between = {{10, kNone, "a", {{10, kNone, "a"}}},
                                             {30, kNone, "b", {{30, kNone, "b"}}}};
  EXPECT_EQ(parse_segments({{10, "a\r"}, {20, ""}, {20, "\n"}, {30, "b"}}).cues, empty_between);
}

TEST(Sylt, Refusals) {
  const std::string half(32768, 'a');
  struct Case {
    const char* name;
    std::vector<Segment> segments;
    uint32_t format, type;
    const char* message;
  };
  const Case cases[] = {
      {"frames", {{0, "a"}}, 1, 0, "MPEG-frame SYLT timing requires explicit conversion"},
      {"content", {{0, "a"}}, 2, 0, "Only SYLT lyric content is supported"},
      {"none", {}, 2, 1, "Invalid SYLT segment count"},
      {"too many", std::vector<Segment>(4097, {0, "a"}), 2, 1, "Invalid SYLT segment count"},
      {"unsorted", {{500, "a"}, {400, "b"}}, 2, 1, "Unsorted SYLT timing"},
      {"empty segment still sets the time", {{500, ""}, {400, "b"}}, 2, 1, "Unsorted SYLT timing"},
      {"over 65536 bytes", {{0, half}, {0, half}, {0, "a"}}, 2, 1, "Invalid SYLT lyric text"},
      {"bad utf-8", {{0, "\xff"}}, 2, 1, "Invalid SYLT lyric text"},
      {"NUL", {{0, std::string("a\0", 2)}}, 2, 1, "Invalid SYLT lyric text"},
      {"only empty", {{0, ""}, {5, ""}}, 2, 1, "SYLT contains no lyric text"},
      {"only breaks", {{0, "\r\n\n"}}, 2, 1, "SYLT contains no lyric text"},
      {"phrases", std::vector<Segment>(4096, {0, "a\n"}), 2, 1, nullptr},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse_segments(c.segments, c.format, c.type);
    EXPECT_EQ(parsed.error, c.message ? c.message : "") << c.name;
  }
  EXPECT_TRUE(parse_segments({{0, half}, {0, half}}).ok());
  EXPECT_TRUE(parse_segments({{500, "a"}, {500, "b"}}).ok());
}

TEST(Sylt, PhraseLimit) {
  std::string lines;
  for (int i = 0; i < 4096; ++i) lines += "a\n";
  EXPECT_EQ(parse_segments({{0, lines}}).cues.size(), 4096u);
  EXPECT_EQ(parse_segments({{0, lines + "b"}}).error, "Too many SYLT phrases");
}

TEST(Sylt, BadSegmentArraysReturnNullWithoutMessage) {
  const char* text = "a";
  alignas(8) unsigned char raw[2 * sizeof(SyltSegment)] = {};
  SyltSegment good{0, text, 1};
  std::memcpy(raw + 8, &good, sizeof good);
  SyltSegment bad_text{0, nullptr, 1};
  LyricParseView view;
  std::memset(&view, 0x5a, sizeof view);
  const LyricParseView before = view;
  auto* misaligned = reinterpret_cast<const SyltSegment*>(raw + 4);
  EXPECT_EQ(kolo_lyrics_parse(5, nullptr, 0, nullptr, 1, 2, 1, &view), nullptr);
  EXPECT_EQ(kolo_lyrics_parse(5, nullptr, 0, misaligned, 1, 2, 1, &view), nullptr);
  EXPECT_EQ(kolo_lyrics_parse(5, nullptr, 0, &bad_text, 1, 2, 1, &view), nullptr);
  SyltSegment into_out{0, reinterpret_cast<const char*>(&view), 8};
  EXPECT_EQ(kolo_lyrics_parse(5, nullptr, 0, &into_out, 1, 2, 1, &view), nullptr);
  EXPECT_EQ(std::memcmp(&view, &before, sizeof view), 0);
  // The text view argument is not read for segments.
  const auto* ok = kolo_lyrics_parse(5, nullptr, 7, &good, 1, 2, 1, &view);
  ASSERT_NE(ok, nullptr);
  kolo_lyrics_free(const_cast<LyricParseResult*>(ok));
  // A refused format is reported before the array is looked at.
  EXPECT_EQ(kolo_lyrics_parse(5, nullptr, 0, nullptr, 1, 1, 1, &view), nullptr);
  EXPECT_EQ(std::string(view.errorText, view.errorLength),
            "MPEG-frame SYLT timing requires explicit conversion");
}

}  // namespace
