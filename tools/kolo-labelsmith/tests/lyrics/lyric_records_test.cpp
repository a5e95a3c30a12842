#include "lyrics/lyric_records.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::lyrics {
namespace {

using namespace testing;

ByteVec uslt(std::string_view language, std::string_view description, std::string_view text, uint8_t enc = 3) {
  return ByteVec{enc} + text_bytes(language) + text_bytes(description) + ByteVec{0} + text_bytes(text);
}

// SYLT content with Latin-1/UTF-8 cue texts.
ByteVec sylt(uint8_t format, uint8_t type, std::vector<std::pair<std::string, uint32_t>> cues, uint8_t enc = 3) {
  ByteVec out = ByteVec{enc} + text_bytes("eng") + ByteVec{format, type} + text_bytes("d") + ByteVec{0};
  for (const auto& [text, time] : cues) out = out + text_bytes(text) + ByteVec{0} + be32(time);
  return out;
}

json::Value single(const lib::Id3Frame& frame, uint8_t version = 4) {
  return inspect_records(tag_of({frame}, version))["records"][0];
}

std::string reason(const lib::Id3Frame& frame, uint8_t version = 4) {
  const auto record = single(frame, version);
  return record.contains("reason") ? record["reason"].get<std::string>() : "";
}

TEST(LyricRecords, EmptyReport) {
  EXPECT_EQ(json::dump_compact(inspect_records(tag_of({}))),
            R"({"records":[],"writable":true,"limited":false,"recordCount":0})");
}

TEST(LyricRecords, ReadableRecordsInMemberOrder) {
  const auto tag = tag_of({make_frame("TIT2", {3, 'x'}), make_frame("TPE1", {3, 'y'}),
                           make_frame("USLT", uslt("Eng", "verse", "la la")),
                           make_frame("SYLT", sylt(2, 1, {{"one", 10}, {"two", 10}, {"", 20}}))});
  EXPECT_EQ(json::dump_compact(inspect_records(tag)),
            R"({"records":[{"kind":"plain","language":"Eng","description":"verse","sourceIndex":2,"readOnly":false,)"
            R"("text":"la la"},{"kind":"synchronized","language":"eng","description":"d","sourceIndex":3,)"
            R"("readOnly":false,"timestampFormat":2,"contentType":1,"cues":[{"time":10,"text":"one"},)"
            R"({"time":10,"text":"two"},{"time":20,"text":""}]}],"writable":true,"limited":false,"recordCount":2})");
}

TEST(LyricRecords, OpaqueRecordShape) {
  EXPECT_EQ(json::dump_compact(single(make_frame("SYLT", sylt(2, 1, {}), 4, 0x40))),
            R"({"sourceIndex":0,"kind":"synchronized","readOnly":true,)"
            R"("reason":"Flagged lyrics are preserved without decoding"})");
}

TEST(LyricRecords, Reasons) {
  std::vector<std::pair<std::string, uint32_t>> many(4097, {"x", 1});
  const std::string big(65537, 'x');
  struct Case { lib::Id3Frame frame; uint8_t version; std::string reason; };
  const Case cases[] = {
      {make_frame("USLT", {3, 'e', 'n'}), 4, "Truncated or over-limit lyrics frame"},
      {make_frame("USLT", uslt("eng", "", std::string(279548, 'x'))), 4, "Truncated or over-limit lyrics frame"},
      {make_frame("USLT", uslt("eng", "", "x", 3)), 3, "Lyrics encoding is not valid for this ID3 version"},
      {make_frame("USLT", uslt("eng", "", "x", 4)), 4, "Lyrics encoding is not valid for this ID3 version"},
      {make_frame("USLT", ByteVec{3, 0xC3, 0x28, 'a', 0}), 4, "Invalid lyric language"},
      {make_frame("USLT", uslt("en1", "", "x")), 4, "Use a three-letter language code, or XXX for unknown"},
      {make_frame("USLT", ByteVec{3, 'e', 'n', 'g'}), 4, "Missing text terminator"},
      {make_frame("SYLT", ByteVec{3, 'e', 'n', 'g', 2, 1}), 4, "Missing text terminator"},
      {make_frame("USLT", ByteVec{1, 'e', 'n', 'g', 'd', 0, 0, 0}), 4, "UTF-16 ID3 text requires a BOM"},
      {make_frame("USLT", uslt("eng", std::string(1025, 'd'), "x")), 4,
       "Lyrics text must be at most 1024 UTF-8 bytes with no NUL"},
      {make_frame("USLT", uslt("eng", "", big)), 4, "Lyrics text must be at most 65536 UTF-8 bytes with no NUL"},
      {make_frame("USLT", uslt("eng", "", std::string("a\0b", 3))), 4,
       "Lyrics text must be at most 65536 UTF-8 bytes with no NUL"},
      {make_frame("SYLT", sylt(3, 1, {})), 4, "Unknown lyric timestamp format or content type"},
      {make_frame("SYLT", sylt(2, 7, {}, 0)), 3, "Unknown lyric timestamp format or content type"},
      {make_frame("SYLT", sylt(2, 9, {})), 4, "Unknown lyric timestamp format or content type"},
      {make_frame("SYLT", sylt(2, 1, many)), 4, "Lyrics exceed 4096 cues"},
      {make_frame("SYLT", sylt(2, 1, {{"x", 1}}) + ByteVec{'y', 0, 0, 0}), 4, "Truncated lyrics timestamp"},
      {make_frame("SYLT", sylt(2, 1, {{std::string(40000, 'a'), 1}, {std::string(30000, 'b'), 2}})), 4,
       "Lyrics exceed 65536 text bytes"},
      {make_frame("SYLT", sylt(2, 1, {{"a", 5}, {"b", 4}})), 4,
       "Unsorted lyrics timestamps are preserved without editing"},
      {make_frame("SYLT", sylt(1, 1, {{"a", 5}})), 4, "MPEG-frame timestamps require explicit time conversion"},
      {make_frame("SYLT", sylt(2, 8, {})), 4, ""},
      {make_frame("SYLT", sylt(2, 6, {}, 0)), 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(reason(c.frame, c.version), c.reason);
  many.pop_back();
  EXPECT_EQ(single(make_frame("SYLT", sylt(2, 1, many)))["cues"].size(), 4096u);
  const auto mpeg = single(make_frame("SYLT", sylt(1, 1, {{"a", 5}})));
  EXPECT_EQ(mpeg["readOnly"], true);
  EXPECT_EQ(mpeg["cues"].size(), 1u);
}

TEST(LyricRecords, Utf16CuesBorrowDescriptorMark) {
  const ByteVec content = ByteVec{1} + text_bytes("eng") + ByteVec{2, 1, 0xFE, 0xFF, 0, 'D', 0, 0} +
                          ByteVec{0, 'a', 0, 0} + be32(1) + ByteVec{0xFF, 0xFE, 'b', 0, 0, 0} + be32(2);
  const auto record = single(make_frame("SYLT", content));
  EXPECT_EQ(record["description"], "D");
  EXPECT_EQ(record["cues"][0]["text"], "a");
  EXPECT_EQ(record["cues"][1]["text"], "b");
  const ByteVec plain = ByteVec{1} + text_bytes("eng") + ByteVec{0xFF, 0xFE, 0, 0, 'h', 0, 'i', 0};
  EXPECT_EQ(single(make_frame("USLT", plain))["text"], "hi");
}

TEST(LyricRecords, DuplicatesAndLimits) {
  const auto dup = inspect_records(tag_of({make_frame("USLT", uslt("eng", "d", "a")),
                                           make_frame("USLT", uslt("eng", "d", "b")),
                                           make_frame("USLT", uslt("ENG", "d", "c")),
                                           make_frame("SYLT", sylt(1, 1, {})), make_frame("SYLT", sylt(1, 1, {}))}));
  const auto& r = dup["records"];
  for (size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_EQ(r[i]["readOnly"], true);
    EXPECT_EQ(r[i]["reason"], "Duplicate language/description records require explicit resolution");
  }
  EXPECT_EQ(r[2]["readOnly"], false);
  EXPECT_FALSE(r[2].contains("reason"));

  std::vector<lib::Id3Frame> frames;
  for (int i = 0; i < 64; ++i) frames.push_back(make_frame("USLT", uslt("eng", std::to_string(i), "")));
  frames.push_back(make_frame("USLT", {}));
  const auto limited = inspect_records(tag_of(frames));
  EXPECT_EQ(limited["records"].size(), 64u);
  EXPECT_EQ(limited["writable"], false);
  EXPECT_EQ(limited["limited"], true);
  EXPECT_EQ(limited["recordCount"], 65);
}

}  // namespace
}  // namespace kolo::lyrics
