#include "lyric_parse.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::lyrics::test;

constexpr uint32_t kSrt = KOLO_LYRICS_SRT;
constexpr uint32_t kVtt = KOLO_LYRICS_WEBVTT;
constexpr const char* kStyled = "Subtitle styling/layout is presented as plain text";

TEST(Srt, RealWorldFile) {
  // BOM, CRLF, cues out of order, a cue without identifier, two text lines.
  const std::string file =
      "\xEF\xBB\xBF" "1\r\n00:00:05,000 --> 00:00:06,000\r\nLater\r\n\r\n\r\n"
      " 2 \r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nworld\r\n\r\n"
      "00:00:03,000-->00:00:04,000\r\nTom &amp; Jerry &#39; &nbsp;\r\n";
  const Parsed parsed = parse(kSrt, file);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "srt-plain");
  const std::vector<CueOut> cues = {
      {1000, 2500, "Hello\nworld"},
      {3000, 4000, "Tom & Jerry &#39;  "},
      {5000, 6000, "Later"},
  };
  EXPECT_EQ(parsed.cues, cues);
  EXPECT_TRUE(parsed.remarks.empty());
  EXPECT_TRUE(parsed.metadata.empty());
}

TEST(Srt, TagsAreStrippedAndRemarked) {
  const Parsed parsed =
      parse(kSrt, "1\n00:00:01,000 --> 00:00:02,000\n<i>Hello</i> <00:00:01,500>a < b\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const std::vector<CueOut> cues = {{1000, 2000, "Hello a < b"}};
  EXPECT_EQ(parsed.cues, cues);
  EXPECT_EQ(parsed.remarks, std::vector<std::string>{kStyled});
}

TEST(WebVtt, RealWorldFile) {
  const std::string file =
      "WEBVTT - karaoke\r\nKind: captions\r\n\r\n"
      "NOTE a comment\r\nwith <b>markup</b>\r\n\r\n"
      "intro\r\n00:01.000 --> 00:03.000\r\n<v Ann>Hel<00:00:01.500>lo</v>\r\n\r\n"
      "00:03.000 --> 00:04.000\r\nplain &lt;3\r\n\r\n"
      "00:04.000 --> 00:06.000\r\n<00:04.500>one <00:05.000>two\r\n";
  const Parsed parsed = parse(kVtt, file);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "webvtt-cue-inline");
  const std::vector<CueOut> cues = {
      {1000, 3000, "Hello", {{1000, 1500, "Hel"}, {1500, 3000, "lo"}}, "Ann"},
      {3000, 4000, "plain <3"},
      {4000, 6000, "one two", {{4500, 5000, "one "}, {5000, 6000, "two"}}},
  };
  EXPECT_EQ(parsed.cues, cues);
  EXPECT_EQ(parsed.remarks, std::vector<std::string>{kStyled});  // set by the voice tag
}

TEST(WebVtt, WhatSetsTheRemark) {
  struct Case {
    const char* name;
    std::string blocks;
    bool styled;
  };
  const Case cases[] = {
      {"note block", "NOTE\n<b>x</b>\n\n", false},
      {"note with a tab", "NOTE\tx\n\n", false},
      {"style block", "STYLE\n::cue {}\n\n", true},
      {"region block", "REGION\nid:r\n\n", true},
      {"inline time stamp only", "00:01.000 --> 00:02.000\na<00:01.500>b\n\n", false},
      {"cue settings", "00:01.000 --> 00:02.000 align:start\na\n\n", true},
      {"empty tag", "00:01.000 --> 00:02.000\na<>b\n\n", true},
      {"class tag", "00:01.000 --> 00:02.000\n<c.red>a</c>\n\n", true},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(kVtt, "WEBVTT\n\n" + c.blocks + "00:05.000 --> 00:06.000\nz\n");
    ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error;
    EXPECT_EQ(parsed.remarks.size(), c.styled ? 1u : 0u) << c.name;
  }
}

TEST(WebVtt, CueTextDetails) {
  struct Case {
    std::string text;
    CueOut cue;
  };
  const Case cases[] = {
      {"a<>b", {1000, 3000, "ab"}},
      {"<v  Ann &amp; Bob >x", {1000, 3000, "x", {}, "Ann & Bob"}},
      {"<v Ann>a<v Bob>b", {1000, 3000, "ab", {}, "Bob"}},
      {"a<b", {1000, 3000, "a<b"}},
      {"a &am<b>p; b", {1000, 3000, "a & b"}},
      {"&am<00:01.500>p;", {1000, 3000, "&amp;", {{1000, 1500, "&am"}, {1500, 3000, "p;"}}}},
      {"&lrm;x&rlm;", {1000, 3000, "\xE2\x80\x8Ex\xE2\x80\x8F"}},
      {"<00:01.500><00:02.000>x", {1000, 3000, "x", {{2000, 3000, "x"}}}},
      {"a<00:01.500>\nb", {1000, 3000, "a\nb", {{1000, 1500, "a"}, {1500, 3000, "\nb"}}}},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(kVtt, "WEBVTT\n\n00:01.000 --> 00:03.000\n" + c.text);
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error;
    ASSERT_EQ(parsed.cues.size(), 1u);
    EXPECT_EQ(parsed.cues[0], c.cue) << c.text;
  }
}

TEST(Subtitles, Refusals) {
  struct Case {
    uint32_t kind;
    std::string text;
    const char* message;
  };
  const std::string vtt = "WEBVTT\n\n";
  const Case cases[] = {
      {kSrt, "x\n00:00:01,000 --> 00:00:02,000\na", "Invalid lyric number"},
      {kSrt, "+1\n00:00:01,000 --> 00:00:02,000\na", "Invalid lyric number"},
      {kSrt, "1", "Subtitle identifier without timing"},
      {kSrt, "1\n\n00:00:01,000 --> 00:00:02,000\na", "Missing subtitle interval"},
      {kSrt, "1\n2\n00:00:01,000 --> 00:00:02,000\na", "Missing subtitle interval"},
      {kSrt, "00:00:01,000 --> 00:00:02,000 X1:40\na", "Unsupported SRT timing settings"},
      {kSrt, "00:00:01.000 --> 00:00:02,000\na", "Invalid subtitle time geometry"},
      {kSrt, "00:01,000 --> 00:00:02,000\na", "SRT requires hours"},
      {kSrt, "00:00:01,000 --> \na", "Invalid subtitle time"},
      {kSrt, "00:00:01,000 --> 00:00:01,000\na", "Subtitle end precedes start"},
      {kSrt, "00:00:02,000 --> 00:00:01,000\na", "Subtitle end precedes start"},
      {kSrt, "00:00:01,000 --> 00:00:02,000\n\na", "Empty subtitle cue"},
      {kSrt, "00:00:01,000 --> 00:00:02,000", "Empty subtitle cue"},
      {kSrt, "\n\n", "Subtitle contains no cues"},
      {kSrt, "NOTE x\n\n", "Invalid lyric number"},
      {kVtt, "", "Missing WEBVTT header"},
      {kVtt, "webvtt\n", "Missing WEBVTT header"},
      {kVtt, "WEBVTTX\n", "Missing WEBVTT header"},
      {kVtt, "\nWEBVTT\n", "Missing WEBVTT header"},
      {kVtt, "WEBVTT\n", "Subtitle contains no cues"},
      {kVtt, vtt + "NOTE\n\nSTYLE\nx", "Subtitle contains no cues"},
      {kVtt, "WEBVTT\n00:01.000 --> 00:02.000\na", "Subtitle contains no cues"},  // header block
      {kVtt, vtt + "00:05.000 --> 00:06.000\na\n\n00:01.000 --> 00:02.000\nb", "Unordered VTT cue starts"},
      {kVtt, vtt + "00:01.000 --> 00:03.000\na<00:01.000>b", "VTT inline timestamp outside cue/order"},
      {kVtt, vtt + "00:01.000 --> 00:03.000\na<00:03.000>b", "VTT inline timestamp outside cue/order"},
      {kVtt, vtt + "00:01.000 --> 00:03.000\na<00:02.000>b<00:01.500>c", "VTT inline timestamp outside cue/order"},
      {kVtt, vtt + "00:01.000 --> 00:03.000\na<0:02.000>b", "Invalid subtitle time geometry"},
      {kVtt, vtt + "00:01,000 --> 00:03.000\na", "Invalid subtitle time geometry"},
      {kVtt, vtt + "id\n00:01.000 00:03.000\na", "Missing subtitle interval"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.kind, c.text).error, c.message) << c.text;
}

TEST(Subtitles, CueAndWordLimits) {
  std::string srt;
  for (int i = 0; i < 4096; ++i) srt += "00:00:01,000 --> 00:00:02,000\na\n\n";
  const Parsed full = parse(kSrt, srt);
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.cues.size(), 4096u);
  EXPECT_EQ(parse(kSrt, srt + "00:00:01,000 --> 00:00:02,000\na").error, "Too many subtitle cues");

  // 16384 timed words, then one more.
  std::string vtt = "WEBVTT\n";
  for (int cue = 0; cue < 64; ++cue) {
    vtt += "\n00:00.000 --> 10:00.000\n";
    for (int w = 1; w <= 256; ++w) vtt += "<00:" + std::to_string(10 + w / 10) + "." + std::to_string(100 + w % 10) + ">w";
    vtt += "\n";
  }
  const Parsed words = parse(kVtt, vtt);
  ASSERT_TRUE(words.ok()) << words.error;
  EXPECT_EQ(words.cues.size(), 64u);
  // Untimed cues keep no words and do not count toward the limit.
  EXPECT_TRUE(parse(kVtt, vtt + "\n00:01.000 --> 00:02.000\nplain\n").ok());
  EXPECT_EQ(parse(kVtt, vtt + "\n00:01.000 --> 00:02.000\nx<00:01.500>y\n").error,
            "Too many subtitle words");
}

}  // namespace
