#include "lyric_parse.h"
#include "lyrics/lines.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace kolo::lyrics;
using namespace kolo::lyrics::test;

std::string lrc_of_size(size_t size) {
  std::string text = "[00:01.00]";
  text.resize(size, 'a');
  for (size_t i = 100; i < size; i += 100) text[i] = '\n';  // keep lines short
  for (size_t i = 101; i + 10 < size; i += 100) std::memcpy(&text[i], "[00:01.00]", 10);
  return text;
}

TEST(LyricEntry, RefusalsInCheckOrder) {
  const std::string big(300000, 'x');
  struct Case {
    const char* name;
    uint32_t kind;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"size wins over a bad kind", 6, big, "Lyric input exceeds byte limit"},
      {"encoding wins over a bad kind", 6, "a\xff", "Lyrics require decoded UTF-8 without NUL"},
      {"NUL wins over a bad kind", 7, std::string("a\0b", 3), "Lyrics require decoded UTF-8 without NUL"},
      {"bad kind", 6, "[00:01.00]a", "Invalid lyric parser kind"},
      {"largest kind", 0xffffffffu, "", "Invalid lyric parser kind"},
      {"oversized lrc", 0, lrc_of_size(262145), "Lyric input exceeds byte limit"},
      {"invalid utf-8 in lrc", 0, "[00:01.00]\xc3(", "Lyrics require decoded UTF-8 without NUL"},
      {"surrogate in lrc", 1, "[00:01.00]\xed\xa0\x80", "Lyrics require decoded UTF-8 without NUL"},
      {"NUL in lrc", 0, std::string("[00:01.00]a\0", 12), "Lyrics require decoded UTF-8 without NUL"},
      {"line over 8192 bytes", 0, "[00:01.00]" + std::string(8183, 'a'), "Lyric line exceeds limit"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.kind, c.text).error, c.message) << c.name;
}

TEST(LyricEntry, LimitsAreInclusive) {
  EXPECT_TRUE(parse(0, lrc_of_size(262144)).ok());
  EXPECT_TRUE(parse(0, "[00:01.00]" + std::string(8182, 'a')).ok());
}

TEST(LyricEntry, BadArgumentsReturnNullAndWriteNothing) {
  const std::string text = "[00:01.00]a";
  alignas(8) unsigned char storage[sizeof(LyricParseView) + 8];
  std::memset(storage, 0x5a, sizeof storage);
  auto* view = reinterpret_cast<LyricParseView*>(storage);
  auto untouched = [&] {
    for (unsigned char b : storage) {
      if (b != 0x5a) return false;
    }
    return true;
  };

  EXPECT_EQ(kolo_lyrics_parse(0, text.data(), text.size(), nullptr, 0, 0, 0, nullptr), nullptr);
  auto* misaligned = reinterpret_cast<LyricParseView*>(storage + 4);
  EXPECT_EQ(kolo_lyrics_parse(0, text.data(), text.size(), nullptr, 0, 0, 0, misaligned), nullptr);
  EXPECT_EQ(kolo_lyrics_parse(0, nullptr, 1, nullptr, 0, 0, 0, view), nullptr);
  EXPECT_EQ(kolo_lyrics_parse(0, nullptr, 300000, nullptr, 0, 0, 0, view), nullptr);
  EXPECT_EQ(kolo_lyrics_parse(0, text.data(), uint64_t{1} << 63, nullptr, 0, 0, 0, view), nullptr);
  // A text that lies inside the out fields.
  const char* inside = reinterpret_cast<const char*>(storage) + 16;
  EXPECT_EQ(kolo_lyrics_parse(0, inside, 8, nullptr, 0, 0, 0, view), nullptr);
  EXPECT_TRUE(untouched());
  auto* wrapping = reinterpret_cast<LyricParseView*>(UINTPTR_MAX - 63);
  EXPECT_EQ(kolo_lyrics_parse(0, text.data(), text.size(), nullptr, 0, 0, 0, wrapping), nullptr);
}

TEST(LyricEntry, FailureWritesOnlyTheMessage) {
  LyricParseView view;
  std::memset(&view, 0x5a, sizeof view);
  const LyricParseView before = view;
  ASSERT_EQ(kolo_lyrics_parse(6, "x", 1, nullptr, 0, 0, 0, &view), nullptr);
  EXPECT_EQ(std::string(view.errorText, view.errorLength), "Invalid lyric parser kind");
  view.errorText = before.errorText;
  view.errorLength = before.errorLength;
  EXPECT_EQ(std::memcmp(&view, &before, sizeof view), 0);
}

TEST(LyricEntry, SuccessFillsEveryField) {
  const std::string text = "[00:02.00]b\n[00:01.00]<00:01.00>a<00:01.50>";
  LyricParseView view;
  std::memset(&view, 0x5a, sizeof view);
  LyricParseResult* result = kolo_lyrics_parse(1, text.data(), text.size(), nullptr, 0, 0, 0, &view);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(view.errorLength, 0u);
  EXPECT_EQ(view.audioLength, 0u);
  EXPECT_EQ(view.audioEndMs, INT64_MIN);
  EXPECT_EQ(view.metadataCount, 0u);
  EXPECT_EQ(view.remarkCount, 0u);
  ASSERT_EQ(view.cueCount, 2u);
  EXPECT_EQ(view.cues[0].endMs, 1500);
  EXPECT_EQ(view.cues[1].endMs, INT64_MIN);
  EXPECT_EQ(view.cues[1].firstWord, 1u);
  EXPECT_EQ(view.cues[1].wordCount, 0u);
  ASSERT_EQ(view.wordCount, 1u);
  EXPECT_EQ(view.words[0].pitch, INT32_MIN);
  EXPECT_EQ(view.words[0].noteType, 0u);
  kolo_lyrics_free(result);
  kolo_lyrics_free(nullptr);
}

TEST(LyricEntry, EmptyNullTextIsTheEmptyText) {
  EXPECT_EQ(parse(0, std::string_view()).error, "LRC contains no timed lyrics");
  LyricParseView view{};
  EXPECT_EQ(kolo_lyrics_parse(0, nullptr, 0, nullptr, 0, 0, 0, &view), nullptr);
  EXPECT_EQ(std::string(view.errorText, view.errorLength), "LRC contains no timed lyrics");
}

TEST(LyricLines, BreaksAndByteOrderMark) {
  struct Case {
    std::string text;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      {"\xEF\xBB\xBF" "a\rb\r\n", {"a", "b"}},
      {"\xEF\xBB\xBF", {}},
      {" a \t", {" a \t"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_lyric_lines(c.text), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(LyricLines, NumberReading) {
  struct Case {
    std::string_view text;
    std::optional<int64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"42", 42},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1a", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(read_lyric_number(c.text), c.value) << c.text;
}

}  // namespace

namespace {

std::string repeat(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(LyricEntry, HostileInputsGetTheirMessage) {
  struct Case {
    const char* name;
    uint32_t kind;
    std::string text;
    const char* message;  // null: parses
  };
  const Case cases[] = {
      {"100k empty lines", KOLO_LYRICS_LRC_LINE, std::string(100000, '\n'), "LRC contains no timed lyrics"},
      {"100k tiny timed lines", KOLO_LYRICS_LRC_LINE, repeat("[0:0]\n", 40000), "Too many lyric cues"},
      {"huge lrc minutes", KOLO_LYRICS_LRC_LINE, "[99999999999999999999999:00]a", "Invalid lyric number"},
      {"huge srt hours", KOLO_LYRICS_SRT, "99999999999999999999999:00:00,000 --> 00:00:01,000\na", "Invalid lyric number"},
      {"deeply nested tags", KOLO_LYRICS_WEBVTT,
       "WEBVTT\n\n00:01.000 --> 00:02.000\n" + repeat("<b><i>\n", 15000) + "x" + repeat("\n</i></b>", 15000), nullptr},
      {"unclosed tags", KOLO_LYRICS_SRT, "00:00:01,000 --> 00:00:02,000\n" + repeat("<", 8000), nullptr},
      {"many empty ultrastar lines", KOLO_LYRICS_ULTRASTAR, repeat(" \t\r\n", 60000), "UltraStar requires title/artist"},
      {"huge ultrastar beat", KOLO_LYRICS_ULTRASTAR,
       "#TITLE:T\n#ARTIST:A\n#MP3:a\n#BPM:300\n: 99999999999999999999 1 0 a", "Invalid lyric number"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(c.kind, c.text);
    EXPECT_EQ(parsed.error, c.message ? c.message : "") << c.name;
  }
}

}  // namespace
