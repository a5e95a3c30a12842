#include "lyric_parse.h"

#include <gtest/gtest.h>

namespace {

using namespace kolo::lyrics::test;

constexpr uint32_t kLine = KOLO_LYRICS_LRC_LINE;
constexpr uint32_t kWord = KOLO_LYRICS_LRC_WORD;

TEST(Lrc, RealWorldFile) {
  // BOM, CRLF, metadata, a pause line, repeated tags and out-of-order lines.
  const std::string file =
      "\xEF\xBB\xBF[ti:Song]\r\n[AR:Someone]\r\n[length: 03:10]\r\n\r\n"
      "[00:12.50]Hello\r\n[00:01.00][00:20.00]Chorus\r\n[00:15.00]\r\n[00:05.00] spaced \r\n";
  const Parsed parsed = parse(kLine, file);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "lrc-line");
  EXPECT_EQ(parsed.metadata, (std::map<std::string, std::string>{
                                 {"ar", "Someone"}, {"length", " 03:10"}, {"ti", "Song"}}));
  const std::vector<CueOut> cues = {
      {1000, kNone, "Chorus"}, {5000, kNone, " spaced "}, {12500, kNone, "Hello"},
      {15000, kNone, ""},      {20000, kNone, "Chorus"},
  };
  EXPECT_EQ(parsed.cues, cues);
  EXPECT_TRUE(parsed.remarks.empty());
  EXPECT_EQ(parsed.offset, 0);
}

TEST(Lrc, EqualStartsKeepFileAndTagOrder) {
  const Parsed parsed = parse(kLine, "[00:02.00]a\n[00:01.00][00:02.00]b\n[00:02.00][00:01.00]c");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  std::string order;
  for (const auto& cue : parsed.cues) order += cue.text;
  EXPECT_EQ(order, "bcabc");
}

TEST(Lrc, MetadataTags) {
  const Parsed parsed = parse(kLine, "[ar:First]\n[ar:X][00:01.00]Text\n[:empty key]\n[a:b:c]");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.metadata, (std::map<std::string, std::string>{
                                 {"", "empty key"}, {"a", "b:c"}, {"ar", "X"}}));
  EXPECT_EQ(parse(kLine, "[-1:00]\n[00:01]x").metadata.at("-1"), "00");
}

TEST(Lrc, OffsetShiftsEveryTime) {
  const Parsed parsed =
      parse(kWord, "[offset:+250]\n[00:00.10]a\n[00:01.00]<00:01.00>b<00:01.50>c<00:02.00>");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.offset, 250);
  EXPECT_EQ(parsed.metadata.at("offset"), "+250");
  const std::vector<CueOut> cues = {
      {-150, kNone, "a"},
      {750, 1750, "bc", {{750, 1250, "b"}, {1250, 1750, "c"}}},
  };
  EXPECT_EQ(parsed.cues, cues);

  const Parsed negative = parse(kLine, "[offset:-2147483648]\n[00:01.00]a");
  ASSERT_TRUE(negative.ok()) << negative.error;
  EXPECT_EQ(negative.cues[0].start, 1000 + 2147483648LL);
  EXPECT_EQ(parse(kLine, "[offset:250]\n[00:01.00]a").cues[0].start, 750);
}

TEST(Lrc, WordProfile) {
  const Parsed parsed = parse(kWord, "[00:01.00]<00:01.00>Hel<00:01.50>lo <00:02.00>");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.profile, "lrc-angle-word");
  const std::vector<CueOut> cues = {
      {1000, 2000, "Hello ", {{1000, 1500, "Hel"}, {1500, 2000, "lo "}}},
  };
  EXPECT_EQ(parsed.cues, cues);

  const Parsed open = parse(kWord, "[00:01.00]<00:01.00>a<00:01.00>b\n[00:03.00]plain");
  ASSERT_TRUE(open.ok()) << open.error;
  const std::vector<CueOut> open_cues = {
      {1000, kNone, "ab", {{1000, 1000, "a"}, {1000, kNone, "b"}}},
      {3000, kNone, "plain"},
  };
  EXPECT_EQ(open.cues, open_cues);
}

TEST(Lrc, Refusals) {
  struct Case {
    uint32_t kind;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {kLine, " [00:01.00]a", "Untimed LRC line"},
      {kLine, "[00:01.00]a\nplain", "Untimed LRC line"},
      {kLine, "[00:01.00", "Unclosed LRC tag"},
      {kLine, "[00:01.00][ar:X", "Unclosed LRC tag"},
      {kLine, "[00:60.00]a", "Lyric time outside limits"},
      {kLine, "[0]a", "Invalid lyric timestamp"},
      {kLine, "[00:01.00][ar:X]", "Metadata inside timed LRC line"},
      {kLine, "[ar]", "Invalid LRC metadata"},
      {kLine, "[]", "Invalid LRC metadata"},
      {kLine, "[ar:X]Text", "Text after LRC metadata"},
      {kLine, "[offset:]\n[00:01.00]a", "Invalid lyric number"},
      {kLine, "[offset: 5]\n[00:01.00]a", "Invalid lyric number"},
      {kLine, "[offset:++5]\n[00:01.00]a", "Invalid lyric number"},
      {kLine, "[offset:3000000000]\n[00:01.00]a", "LRC offset outside limits"},
      {kLine, "[offset:-2147483649]\n[00:01.00]a", "LRC offset outside limits"},
      {kLine, "[offset:1]\n[OFFSET:1]\n[00:01.00]a", "Multiple LRC offsets"},
      {kLine, "[00:01.00]I <3 you", "Enhanced LRC requires word profile"},
      {kWord, "[00:01.00][00:03.00]<00:01.00>x", "Repeated word-timed LRC requires explicit resolution"},
      {kWord, "[00:01.00]Hi <00:01.50>there", "Text without enhanced LRC timestamp"},
      {kWord, "[00:01.00]<00:01.50", "Unclosed word timestamp"},
      {kWord, "[00:01.00]<>x", "Invalid lyric timestamp"},
      {kWord, "[00:01.00]<00:01.5x>x", "Invalid lyric number"},
      {kWord, "[00:02.00]<00:01.00>x", "Unordered word timing"},
      {kWord, "[00:01.00]<00:02.00>a<00:01.50>b", "Unordered word timing"},
      {kWord, "[00:01.00]<00:01.00>a<00:01.20><00:01.40>b", "Empty intermediate LRC word"},
      {kLine, "[ar:X]\n\n[ti:Y]", "LRC contains no timed lyrics"},
      {kLine, "", "LRC contains no timed lyrics"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.kind, c.text).error, c.message) << c.text;
}

TEST(Lrc, PlainFilesParseInBothProfiles) {
  const std::string file = "[ar:X]\n[00:01.00]a\n[00:02.00][00:03.00]b";
  const Parsed line = parse(kLine, file);
  const Parsed word = parse(kWord, file);
  ASSERT_TRUE(line.ok() && word.ok());
  EXPECT_EQ(line.cues, word.cues);
  EXPECT_EQ(line.metadata, word.metadata);
}

TEST(Lrc, CueAndWordLimits) {
  // 4096 cues from repeated tags are accepted, the 4097th is refused.
  std::string tags;
  for (int i = 0; i < 1024; ++i) tags += "[0:0]";
  std::string file;
  for (int i = 0; i < 4; ++i) file += tags + "x\n";
  const Parsed full = parse(kLine, file);
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.cues.size(), 4096u);
  EXPECT_EQ(parse(kLine, file + "[0:1]y").error, "Too many lyric cues");

  // 16384 words are accepted, the 16385th is refused.
  std::string words;
  for (int line = 0; line < 64; ++line) {
    words += "[0:0]";
    for (int i = 0; i < 256; ++i) words += "<0:0>w";
    words += "\n";
  }
  const Parsed many = parse(kWord, words);
  ASSERT_TRUE(many.ok()) << many.error;
  EXPECT_EQ(many.cues.size(), 64u);
  EXPECT_EQ(parse(kWord, words + "[0:0]<0:0>w").error, "Too many lyric words");
}

}  // namespace
