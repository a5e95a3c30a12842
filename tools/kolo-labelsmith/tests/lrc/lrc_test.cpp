#include "lrc/lrc.h"

#include <gtest/gtest.h>

namespace kolo::lrc {
namespace {

std::string refusal(auto&& fn) {
  try {
    fn();
  } catch (const Refusal& r) {
    return r.what();
  }
  return "";
}

Value cue(uint64_t time, std::string text) { return Value{{"time", time}, {"text", std::move(text)}}; }
Value tag(std::string key, std::string value) { return Value{{"key", std::move(key)}, {"value", std::move(value)}}; }

TEST(LrcTimestamp, Forms) {
  struct Case { std::string_view content; std::optional<uint32_t> ms; };
  const Case cases[] = {
      {"1:02", 62000},           {"01:02.5", 62500},  {"01:02.05", 62050},
      {"01:02.005", 62005},      {"71582:47.295", 4294967295u},
      {"71582:47.296", {}},      {"1:2", {}},         {"01:60", {}},
      {"01:02.1234", {}},        {"01:02.", {}},      {"1:02:03", {}},
      {"123456789:00", {}},      {"ar:Artist", {}},   {"", {}},
      {"-1:00", {}},             {"01:02,5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_timestamp(c.content), c.ms) << c.content;
}

TEST(LrcParse, ReportShapeAndOrder) {
  const auto report = parse("\xEF\xBB\xBF\xEF\xBB\xBF[ar:Artist]\r\n[offset:+500]\n\n[00:02.00][00:01.00]Hello\n[00:03.00] [chorus] x");
  EXPECT_EQ(json::dump_compact(report),
            R"({"ok":true,"cues":[{"time":1000,"text":"Hello"},{"time":2000,"text":"Hello"},)"
            R"({"time":3000,"text":" [chorus] x"}],"metadata":[{"key":"ar","value":"Artist"},)"
            R"({"key":"offset","value":"+500"}],"offsetMs":500,"offsetApplied":false,"reordered":true})");
}

TEST(LrcParse, EqualTimesKeepReadingOrder) {
  const auto report = parse("[00:01.00]a\n[00:01.00]b\n[00:02.00]\n");
  EXPECT_FALSE(report["reordered"].get<bool>());
  EXPECT_EQ(report["cues"][1]["text"], "b");
  EXPECT_EQ(report["cues"][2]["text"], "");
  EXPECT_TRUE(report["offsetMs"].is_null());
}

TEST(LrcParse, Refusals) {
  struct Case { std::string text; std::string message; };
  const Case cases[] = {
      {"", "LRC needs 1\u20134096 timed lines"},
      {"\n\n\r\n", "LRC needs 1\u20134096 timed lines"},
      {"[ar:x]\n[offset:1]\n[offset:1]", "LRC needs 1\u20134096 timed lines"},
      {"[00:01.00]a\n[offset:1]\n[OFFSET:1]", "Multiple LRC offsets require explicit resolution"},
      {"\xEF\xBB\xBF\n[00:01.00][abc", "LRC line 2: missing closing bracket"},
      {"[00:01.00]a\n \n", "LRC line 2: expected a timestamp or metadata tag"},
      {"[00:01.00]a\nplain", "LRC line 2: expected a timestamp or metadata tag"},
      {"[00:01.00]a\n[label] more", "LRC line 2: expected a timestamp or metadata tag"},
      {"[00:01.00]a\n[label]", "Invalid LRC metadata"},
      {"[00:01.00]a\n[12:x]", "Invalid LRC metadata key"},
      {"[00:01.00]a\n[offset:]", "LRC offset must be a signed 32-bit millisecond integer"},
      {"[00:01.00]a\n[offset:2147483648]", "LRC offset must be a signed 32-bit millisecond integer"},
      {"[00:01.00]a\n[offset:5.5]", "LRC offset must be a signed 32-bit millisecond integer"},
      {"[00:01.00]a <00:01.50>b", "Enhanced word-timed LRC requires a separate reviewed conversion"},
      {std::string("[00:01.00]a\n\0", 13), "LRC exceeds 256 KiB or contains NUL"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal([&] { parse(c.text); }), c.message) << c.text;
  EXPECT_EQ(refusal([] { parse("[00:01.00]a <b> <00:02"); }), "");
  EXPECT_EQ(parse("[00:01.00]a\n[offset:-500]")["offsetMs"], -500);
}

TEST(LrcParse, ByteLimits) {
  std::string text = "[00:01.00]";
  text += std::string(kMaxTextBytes - text.size(), 'x');
  EXPECT_EQ(refusal([&] { parse(text); }), "LRC text exceeds limits or contains an embedded line break/NUL");
  std::string lines;
  for (int i = 0; i < 5; ++i) lines += "[00:0" + std::to_string(i) + ".00]" + std::string(20000, 'y') + "\n";
  EXPECT_EQ(refusal([&] { parse(lines); }), "LRC exceeds 65536 lyric text bytes");
  EXPECT_EQ(refusal([&] { parse(text + "x"); }), "LRC exceeds 256 KiB or contains NUL");
}

TEST(LrcEmit, WritesTagsThenCues) {
  Value request{{"cues", Value::array({cue(61000, "World"), cue(0, "x")})}, {"metadata", Value::array()}};
  EXPECT_EQ(refusal([&] { emit(request); }), "LRC cues must be chronological");
  request["cues"] = Value::array({cue(0, "x"), cue(61000, "World"), cue(4294967295u, "end")});
  request["metadata"] = Value::array({tag("ti", "Song"), tag("offset", "-20")});
  EXPECT_EQ(emit(request), "[ti:Song]\n[offset:-20]\n[00:00.000]x\n[01:01.000]World\n[71582:47.295]end\n");
}

TEST(LrcEmit, Refusals) {
  struct Case { Value request; std::string message; };
  const Case cases[] = {
      {Value::object(), "LRC cues must be an array"},
      {Value{{"cues", Value::array()}, {"metadata", Value::array()}}, "LRC needs 1\u20134096 timed lines"},
      {Value{{"cues", Value::array({cue(1, "a")})}, {"text", "x"}}, "LRC metadata must be an array"},
      {Value{{"cues", Value::array({Value{{"time", 1}, {"text", "a"}, {"x", 1}}})}}, "LRC cue requires only time and text"},
      {Value{{"cues", Value::array({Value{{"time", 1000.5}, {"text", "a"}}})}}, "LRC time must be an unsigned 32-bit millisecond integer"},
      {Value{{"cues", Value::array({Value{{"time", -1}, {"text", "a"}}})}}, "LRC time must be an unsigned 32-bit millisecond integer"},
      {Value{{"cues", Value::array({Value{{"time", 1}, {"text", 5}}})}}, "LRC cue text must be a string"},
      {Value{{"cues", Value::array({cue(1, "[00:01]x")})}}, "LRC line text cannot begin with another timestamp; use a reviewed alternative"},
      {Value{{"cues", Value::array({cue(1, "a")})}, {"metadata", Value::array({tag("a", "[x]")})}}, "LRC metadata cannot contain brackets"},
      {Value{{"cues", Value::array({cue(1, "a")})}, {"metadata", Value::array({Value{{"key", 1}, {"value", "x"}}})}}, "LRC key must be a string"},
      {Value{{"cues", Value::array({cue(1, "a")})}, {"metadata", Value::array({tag("a b", "x")})}}, "Invalid LRC metadata key"},
      {Value{{"cues", Value::array({cue(1, "a")})}, {"metadata", Value::array({tag(std::string(65, 'k'), "x")})}}, "Invalid LRC metadata key"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal([&] { emit(c.request); }), c.message) << c.request.dump();
}

TEST(LrcEmit, OutputLimit) {
  // 4096 cue lines of 31 bytes and 123 tag lines of 1092 bytes leave 852 bytes
  // for one more tag line of 68 bytes plus its value.
  Value cues = Value::array();
  for (int i = 0; i < 4096; ++i) cues.push_back(cue(4294967295u, std::string(16, 'z')));
  Value metadata = Value::array();
  for (int i = 0; i < 123; ++i) metadata.push_back(tag(std::string(64, 'k'), std::string(1024, 'v')));
  metadata.push_back(tag(std::string(64, 'k'), std::string(784, 'v')));
  Value request{{"cues", cues}, {"metadata", metadata}};
  EXPECT_EQ(emit(request).size(), kMaxTextBytes);
  request["metadata"].back()["value"] = std::string(785, 'v');
  EXPECT_EQ(refusal([&] { emit(request); }), "Formatted LRC exceeds 256 KiB");
}

TEST(LrcRoundTrip, WrittenTextReadsBackToTheSameCues) {
  const Value cues = Value::array({cue(0, ""), cue(1500, " lead space"), cue(1500, "[chorus] x"), cue(90000, "a]b")});
  const Value metadata = Value::array({tag("ar", "A"), tag("offset", "0")});
  const auto text = emit(Value{{"cues", cues}, {"metadata", metadata}});
  const auto report = parse(text);
  EXPECT_TRUE(json::exact_equal(report["cues"], cues));
  EXPECT_TRUE(json::exact_equal(report["metadata"], metadata));
  EXPECT_EQ(report["offsetMs"], 0);
}

TEST(LrcRoundTrip, UnclosedBracketTextIsRefusedOnWriting) {
  EXPECT_EQ(refusal([] { emit(Value{{"cues", Value::array({cue(1, "[oops")})}, {"metadata", Value::array()}}); }),
            "LRC line text cannot begin with an unclosed bracket");
}

}  // namespace
}  // namespace kolo::lrc
