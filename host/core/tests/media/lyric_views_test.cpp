#include "lyrics/lyric_views.h"

#include "temp_tree.h"

#include "rejection/rejection.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::core;

std::string parseError(const std::function<void()>& run) {
  try {
    run();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return {};
}

TEST(LyricViews, ParsesAndCopiesTimelines) {
  const auto lrc = parseLrcLyrics("[ar:One]\n[ar:Two]\n[00:01.00]Hello\n[00:02.50]World\n", false);
  EXPECT_EQ(lrc.profile, "lrc-line");
  ASSERT_EQ(lrc.cues.size(), 2u);
  EXPECT_EQ(lrc.cues[1].startMs, 2500);
  EXPECT_EQ(lrc.cues[1].text, "World");
  EXPECT_EQ(lrc.metadata.size(), 1u);

  const auto star = parseUltraStarLyrics("#TITLE:T\n#ARTIST:A\n#MP3:a.mp3\n#BPM:300\n: 0 4 60 La\n* 4 4 62 la\nE\n");
  EXPECT_EQ(star.audioReference, "a.mp3");
  ASSERT_EQ(star.cues.size(), 1u);
  ASSERT_EQ(star.cues[0].words.size(), 2u);
  EXPECT_EQ(star.cues[0].words[1].pitch, 62);
  EXPECT_EQ(star.cues[0].words[1].noteType, '*');

  const std::vector<SyltRecord> records{{0, "One"}, {1000, "Two"}};
  EXPECT_EQ(parseSyltLyrics(records, 2, 1).profile, "id3-sylt-milliseconds");
}

TEST(LyricViews, ParserRefusalsKeepTheirText) {
  EXPECT_EQ(parseError([] { parseLrcLyrics("[ar:Someone]\n", false); }), "LRC contains no timed lyrics");
  EXPECT_EQ(parseError([] { parseSubtitleLyrics("00:00.000 --> 00:01.000\nHi\n", true); }), "Missing WEBVTT header");
  std::vector<SyltRecord> many(4097, SyltRecord{0, "x"});
  EXPECT_NE(parseError([&] { parseSyltLyrics(many, 2, 1); }), "");
  const auto untimed = untimedLyrics("no stamps here\n");
  EXPECT_EQ(untimed.profile, "id3-uslt-untimed");
  ASSERT_EQ(untimed.cues.size(), 1u);
  EXPECT_EQ(untimed.cues[0].text, "no stamps here\n");
  EXPECT_EQ(parseError([] { untimedLyrics(""); }), "Invalid untimed lyric text");
  EXPECT_EQ(parseError([] { untimedLyrics(std::string("a\0b", 3)); }), "Invalid untimed lyric text");
}

TEST(LyricViews, JsonMembers) {
  EXPECT_EQ(jsonTokenRanges(R"({"a": "x\"y", "b": 2})", "a"), R"("x\"y")");
  EXPECT_FALSE(jsonTokenRanges(R"({"a": 1})", "b"));
  EXPECT_FALSE(jsonTokenRanges(R"({"a": 1} x)", "a"));
  EXPECT_EQ(decodeJsonString(R"("x\"y\u00e9")"), "x\"y\xC3\xA9");
  EXPECT_FALSE(decodeJsonString("12"));
}

TEST(LyricViews, TrackTableAndRanges) {
  EXPECT_EQ(trackHeaderColumns("ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider"), 6u);
  EXPECT_EQ(trackHeaderColumns("ordinal\tmedia_rel\tcdg_rel\tartist\ttitle"), 5u);
  EXPECT_FALSE(trackHeaderColumns("ordinal\tcdg_rel\tmedia_rel\tartist\ttitle"));
  const std::string row = "3\ta.mp3\t\tArtist\tTitle";
  const auto fields = trackRowFields(row, 3);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->count, 5u);
  EXPECT_EQ(row.substr(fields->fields[3].offset, fields->fields[3].length), "Artist");
  EXPECT_FALSE(trackRowFields(row, 2));
  EXPECT_TRUE(rangeWithin(10, 0, 10));
  EXPECT_FALSE(rangeWithin(11, 0, 10));
  EXPECT_FALSE(rangeWithin(4, 7, 10));
}

TEST(LyricViews, RefusalsAreCountedByKind) {
  CoreRejectionCollector collector;
  {
    CoreRejectionScope scope(collector);
    EXPECT_FALSE(jsonTokenRanges(R"({"a": 1} x)", "a"));
    EXPECT_FALSE(jsonTokenRanges(R"({"a": 1})", "b"));  // absent: not a refusal
    EXPECT_FALSE(rangeWithin(4, 7, 10));
  }
  EXPECT_EQ(collector.rejected, 2u);
  EXPECT_EQ(collector.byTarget[33 - 1], 1u);
  EXPECT_EQ(collector.byTarget[37 - 1], 1u);
  EXPECT_EQ(collector.first.target, 33u);
  EXPECT_EQ(collector.first.length, 10u);  // the document's size
}

TEST(LyricViews, BoundedRead) {
  kolo::core::test::TempTree tree;
  const auto path = tree.write("f", std::string(5000, 'x'));
  EXPECT_EQ(readFileBounded(path, 5000)->size(), 5000u);
  EXPECT_FALSE(readFileBounded(path, 4999));
  EXPECT_FALSE(readFileBounded(tree.root() / "none", 10));
}

}  // namespace
