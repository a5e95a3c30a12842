#include "lyrics/lyric_edits.h"

#include "lyrics/lyric_records.h"
#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::lyrics {
namespace {

using namespace testing;
using json::Value;

ByteVec uslt(std::string_view language, std::string_view description, std::string_view text) {
  return ByteVec{3} + text_bytes(language) + text_bytes(description) + ByteVec{0} + text_bytes(text);
}

ByteVec sylt(uint8_t format, std::string_view description = "d") {
  return ByteVec{3} + text_bytes("eng") + ByteVec{format, 1} + text_bytes(description) + ByteVec{0} +
         text_bytes("la") + ByteVec{0} + be32(100);
}

Value records_of(const lib::Id3Tag& tag) { return inspect_records(tag)["records"]; }

Value plain(std::string language, std::string description, std::string text) {
  return Value{{"kind", "plain"}, {"language", language}, {"description", description}, {"text", text}};
}

Value synchronized(Value cues, Value format = 2, Value content_type = 1) {
  return Value{{"kind", "synchronized"}, {"language", "eng"},          {"description", ""},
               {"timestampFormat", format}, {"contentType", content_type}, {"cues", std::move(cues)}};
}

std::string error_of(const Value& current, const Value& edits, bool writable = true, unsigned version = 4) {
  auto plan = apply_edits(version, current, writable, edits);
  return plan ? "" : plan.error();
}

// Two editable plain records behind a title frame: source indexes 1 and 2.
lib::Id3Tag two_verses() {
  return tag_of({make_frame("TIT2", {3, 'x'}), make_frame("USLT", uslt("eng", "a", "one")),
                 make_frame("USLT", uslt("eng", "b", "two"))});
}

TEST(LyricEdits, UnchangedListsPlanNothing) {
  const Value current = records_of(two_verses());
  for (const Value& edits : {current, Value::array({current[1], current[0]})}) {
    auto plan = apply_edits(4, current, true, edits);
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_TRUE(plan->removed.empty());
    EXPECT_TRUE(plan->frames.empty());
  }
  // Members in another order are still the same record.
  Value reordered = Value::object();
  for (const char* key : {"text", "readOnly", "sourceIndex", "description", "language", "kind"}) {
    reordered[key] = current[0][key];
  }
  EXPECT_EQ(error_of(current, Value::array({reordered, current[1]})), "");
}

TEST(LyricEdits, UnchangedCopyOfAnUnwritableTagIsAccepted) {
  std::vector<lib::Id3Frame> frames;
  for (int i = 0; i < 65; ++i) frames.push_back(make_frame("USLT", uslt("eng", std::to_string(i), "x")));
  const auto tag = tag_of(std::move(frames));
  const Value current = records_of(tag);
  auto plan = apply_tag_edits(tag, current);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_TRUE(plan->frames.empty());
  EXPECT_EQ(apply_tag_edits(tag, Value::array()).error(), "At most 64 lyrics records may be edited; original preserved");
  // Reordering is a change when the tag is not writable.
  Value swapped = current;
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(error_of(current, swapped, false), "At most 64 lyrics records may be edited; original preserved");
}

TEST(LyricEdits, ChangedTextReplacesItsFrame) {
  const Value current = records_of(two_verses());
  Value edits = current;
  edits[0]["text"] = "uno";
  auto plan = apply_edits(4, current, true, edits);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->removed, std::set<uint64_t>{1});
  ASSERT_EQ(plan->frames.size(), 1u);
  EXPECT_EQ(plan->frames[0].id, "USLT");
  EXPECT_EQ(plan->frames[0].content, uslt("eng", "a", "uno"));
}

TEST(LyricEdits, LeftOutRecordsAreRemoved) {
  const Value current = records_of(two_verses());
  auto plan = apply_edits(4, current, true, Value::array({current[1]}));
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->removed, std::set<uint64_t>{1});
  EXPECT_TRUE(plan->frames.empty());
  plan = apply_edits(4, current, true, Value::array());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->removed, (std::set<uint64_t>{1, 2}));
}

TEST(LyricEdits, NewFrameBytesByVersion) {
  const Value edits = Value::array({plain("eng", "", "la")});
  auto v4 = apply_edits(4, Value::array(), true, edits);
  ASSERT_TRUE(v4) << v4.error();
  EXPECT_EQ(v4->frames[0].content, (ByteVec{0x03, 0x65, 0x6E, 0x67, 0x00, 0x6C, 0x61}));
  auto v3 = apply_edits(3, Value::array(), true, edits);
  ASSERT_TRUE(v3) << v3.error();
  EXPECT_EQ(v3->frames[0].content,
            (ByteVec{0x01, 0x65, 0x6E, 0x67, 0xFF, 0xFE, 0x00, 0x00, 0xFF, 0xFE, 0x6C, 0x00, 0x61, 0x00}));
}

TEST(LyricEdits, NewSynchronizedFrameBytes) {
  const Value cues = Value::array({Value{{"time", 0}, {"text", "a"}}, Value{{"time", 1500}, {"text", "b"}}});
  auto plan = apply_edits(4, Value::array(), true, Value::array({synchronized(cues, 2, 5)}));
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->frames[0].id, "SYLT");
  EXPECT_EQ(plan->frames[0].content, (ByteVec{3, 'e', 'n', 'g', 2, 5, 0, 'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0, 0x05, 0xDC}));
  // Version 3 writes UTF-16 cue texts, each with its own byte order mark.
  plan = apply_edits(3, Value::array(), true, Value::array({synchronized(Value::array({cues[1]}))}));
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->frames[0].content,
            (ByteVec{1, 'e', 'n', 'g', 2, 1, 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'b', 0, 0, 0, 0, 0, 0x05, 0xDC}));
}

TEST(LyricEdits, WrittenFramesReadBackAsTheRecords) {
  const Value cues = Value::array({Value{{"time", 10}, {"text", "ä"}}, Value{{"time", 10}, {"text", "𝄞"}}});
  for (unsigned version : {3u, 4u}) {
    const Value wanted = Value::array({plain("Eng", "vers ü", "la\nla"), synchronized(cues)});
    auto plan = apply_edits(version, Value::array(), true, wanted);
    ASSERT_TRUE(plan) << plan.error();
    std::vector<lib::Id3Frame> frames;
    for (const auto& f : plan->frames) frames.push_back(make_frame(f.id, f.content, version));
    const Value read = records_of(tag_of(std::move(frames), static_cast<uint8_t>(version)));
    for (size_t i = 0; i < 2; ++i) {
      Value expected = wanted[i];
      expected["sourceIndex"] = i;
      expected["readOnly"] = false;
      EXPECT_TRUE(json::exact_equal(read[i], expected)) << json::dump_compact(read[i]);
    }
  }
}

TEST(LyricEdits, ReadOnlyRecords) {
  // An MPEG-frame record is read-only but may be kept unchanged.
  const auto tag = tag_of({make_frame("SYLT", sylt(1)), make_frame("USLT", uslt("eng", "b", "two"))});
  const Value current = records_of(tag);
  ASSERT_EQ(current[0]["readOnly"], true);
  EXPECT_EQ(error_of(current, Value::array({current[0]})), "");
  Value edited = current[0];
  edited["timestampFormat"] = 2;
  EXPECT_EQ(error_of(current, Value::array({edited, current[1]})), "Protected lyric record cannot be edited");
  EXPECT_EQ(error_of(current, Value::array({current[1]})), "Protected lyric record cannot be removed");
  EXPECT_EQ(error_of(current, Value::array()), "Protected lyric record cannot be removed");
}

TEST(LyricEdits, OpaqueRecordsBlockNewIdentities) {
  const auto tag = tag_of({make_frame("USLT", uslt("en1", "a", "x")), make_frame("USLT", uslt("eng", "b", "two")),
                           make_frame("USLT", uslt("eng", "c", "three"))});
  const Value current = records_of(tag);
  const std::string opaque =
      "Opaque lyric records prevent adding or renaming records; their identities cannot be verified";
  EXPECT_EQ(error_of(current, Value::array({current[0], current[1], current[2], plain("eng", "d", "")})), opaque);
  Value renamed = current[1];
  renamed["description"] = "z";
  EXPECT_EQ(error_of(current, Value::array({current[0], renamed, current[2]})), opaque);
  // Removing an editable record, or changing its text, stays possible.
  Value retexted = current[1];
  retexted["text"] = "zwei";
  auto plan = apply_edits(4, current, true, Value::array({current[0], retexted}));
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->removed, (std::set<uint64_t>{1, 2}));
  EXPECT_EQ(plan->frames.size(), 1u);
}

TEST(LyricEdits, Duplicates) {
  EXPECT_EQ(error_of(Value::array(), Value::array({plain("eng", "a", "x"), plain("eng", "a", "y")})),
            "Duplicate lyric language/description");
  EXPECT_EQ(error_of(Value::array(), Value::array({plain("eng", "a", "x"), plain("ENG", "a", "y")})), "");
  // Two read-only duplicates may be kept; a new record may not repeat them,
  // wherever it stands in the list.
  const auto tag = tag_of({make_frame("USLT", uslt("eng", "a", "1")), make_frame("USLT", uslt("eng", "a", "2"))});
  const Value current = records_of(tag);
  EXPECT_EQ(error_of(current, current), "");
  EXPECT_EQ(error_of(current, Value::array({current[0], current[1], plain("eng", "b", "")})), "");
  EXPECT_EQ(error_of(current, Value::array({plain("eng", "a", "3"), current[0], current[1]})),
            "Duplicate lyric language/description");
}

TEST(LyricEdits, Refusals) {
  const Value current = records_of(two_verses());
  const auto with = [](Value record, const char* key, Value value) {
    record[key] = std::move(value);
    return record;
  };
  const Value p = plain("eng", "n", "t");
  const Value s = synchronized(Value::array());
  const std::pair<Value, std::string> cases[] = {
      {Value::object(), "__lyrics must be an array"},
      {Value::array({with(current[0], "sourceIndex", 3.0), current[1]}), "Invalid lyric source index"},
      {Value::array({with(current[0], "sourceIndex", -1), current[1]}), "Invalid lyric source index"},
      {Value::array({current[0], with(current[0], "text", "x")}), "Repeated lyric source index"},
      {Value::array({with(current[0], "sourceIndex", 9)}), "Unknown lyric source index"},
      {Value::array({42}), "Lyrics records must be objects"},
      {Value::array({with(p, "kind", 1)}), "Lyrics kind must be a string"},
      {Value::array({with(p, "kind", "karaoke")}), "Unknown lyrics kind"},
      {Value::array({with(p, "cues", Value::array())}), "Unknown or protected lyrics record properties"},
      {Value::array({with(p, "reason", "x")}), "Unknown or protected lyrics record properties"},
      {Value::array({with(p, "readOnly", true)}), "Unknown or protected lyrics record properties"},
      {Value::array({with(p, "language", nullptr)}), "Lyrics language must be a string"},
      {Value::array({with(p, "language", "en1")}), "Use a three-letter language code, or XXX for unknown"},
      {Value::array({with(p, "language", "engl")}), "Use a three-letter language code, or XXX for unknown"},
      {Value::array({with(p, "description", 5)}), "Lyrics description must be a string"},
      {Value::array({with(p, "description", std::string(1025, 'd'))}),
       "Lyrics text must be at most 1024 UTF-8 bytes with no NUL"},
      {Value::array({with(p, "text", nullptr)}), "Lyrics text must be a string"},
      {Value::array({with(p, "text", std::string("a\0b", 3))}),
       "Lyrics text must be at most 65536 UTF-8 bytes with no NUL"},
      {Value::array({with(s, "timestampFormat", 1)}), "New or edited lyrics require millisecond timestamps"},
      {Value::array({with(s, "timestampFormat", 2.0)}), "New or edited lyrics require millisecond timestamps"},
      {Value::array({with(s, "contentType", 9)}), "Invalid lyrics content type"},
      {Value::array({with(s, "cues", Value::object())}), "Lyrics cues must be an array"},
      {Value::array({with(s, "cues", Value::array({5}))}), "Each cue requires only time and text"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 1}, {"text", "a"}, {"voice", "b"}}}))}),
       "Each cue requires only time and text"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 4294967296}, {"text", "a"}}}))}),
       "Lyrics time must be a 32-bit unsigned integer"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 1.5}, {"text", "a"}}}))}),
       "Lyrics time must be a 32-bit unsigned integer"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 5}, {"text", "a"}}, Value{{"time", 4}, {"text", "b"}}}))}),
       "Lyrics cues must be chronological"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 5}, {"text", 1}}}))}),
       "Lyrics text must be a string"},
      {Value::array({with(s, "cues", Value::array({Value{{"time", 0}, {"text", std::string(40000, 'a')}},
                                                   Value{{"time", 0}, {"text", std::string(30000, 'a')}}}))}),
       "Lyrics exceed 65536 text bytes"},
  };
  for (const auto& [edits, message] : cases) {
    EXPECT_EQ(error_of(current, edits), message) << json::dump_compact(edits).substr(0, 200);
  }
  EXPECT_EQ(error_of(Value::array(), Value::array({with(s, "contentType", 7)}), true, 3), "Invalid lyrics content type");
  EXPECT_EQ(error_of(Value::array(), Value::array({with(s, "contentType", 8)}), true, 4), "");
  Value too_many = Value::array();
  for (int i = 0; i < 65; ++i) too_many.push_back(plain("eng", std::to_string(i), ""));
  EXPECT_EQ(error_of(Value::array(), too_many), "At most 64 lyrics records may be edited; original preserved");
  Value cues = Value::array();
  for (int i = 0; i < 4097; ++i) cues.push_back(Value{{"time", i}, {"text", ""}});
  EXPECT_EQ(error_of(Value::array(), Value::array({with(s, "cues", cues)})), "At most 4096 lyrics cues are supported");
  cues.erase(cues.size() - 1);
  EXPECT_EQ(error_of(Value::array(), Value::array({with(s, "cues", cues)})), "");
}

}  // namespace
}  // namespace kolo::lyrics
