#include "stability/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Entry = NativeStatus (*)(const void*, uint64_t, void*, uint64_t, uint64_t*);

// Size query, then a write into a buffer of exactly that size.
std::string two_pass(Entry entry, std::string_view input) {
  uint64_t needed = 0;
  EXPECT_EQ(entry(input.data(), input.size(), nullptr, 0, &needed).kind, 0u);
  std::string out(needed, '#');
  uint64_t written = 0;
  EXPECT_EQ(entry(input.data(), input.size(), out.data(), out.size(), &written).kind, 0u);
  EXPECT_EQ(written, needed);
  return out;
}

TEST(Escape, Conversions) {
  struct Case {
    const char* name;
    Entry entry;
    std::string input, output;
  };
  const Case cases[] = {
      {"json quote, control and delete", kolo_json_string_escape, std::string("a\"b\x01\x7F"),
       std::string("a\\\"b\\u0001\x7F")},
      {"json short forms", kolo_json_string_escape, "\b\t\n\f\r\\", "\\b\\t\\n\\f\\r\\\\"},
      {"json hex is lower case, nul escaped", kolo_json_string_escape, std::string("\x1F\0", 2),
       "\\u001f\\u0000"},
      {"json keeps high bytes and slash", kolo_json_string_escape, "\xC3\xA9/", "\xC3\xA9/"},
      {"field escape", kolo_text_field_escape, "\t\\", "\\t\\\\"},
      {"field escape of newlines", kolo_text_field_escape, "a\r\nb\"", "a\\r\\nb\""},
      {"field unescape round trip", kolo_text_field_unescape, "\\t\\\\", "\t\\"},
      {"field unescape of another byte", kolo_text_field_unescape, "\\q", "q"},
      {"field unescape keeps a trailing backslash", kolo_text_field_unescape, "a\\", "a\\"},
      {"field unescape of newlines", kolo_text_field_unescape, "\\n\\r", "\n\r"},
      {"empty", kolo_json_string_escape, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(two_pass(c.entry, c.input), c.output) << c.name;
}

TEST(Escape, BufferRules) {
  const std::string input = "a\tb";  // needs 4 bytes escaped
  std::string out = "#####";
  uint64_t written = 99;

  auto small = kolo_text_field_escape(input.data(), input.size(), out.data(), 3, &written);
  EXPECT_EQ(small.kind, 8u);
  EXPECT_EQ(small.expected, 4u);
  EXPECT_EQ(small.actual, 3u);
  EXPECT_EQ(out, "#####");
  EXPECT_EQ(written, 99u);

  ASSERT_EQ(kolo_text_field_escape(input.data(), input.size(), out.data(), 5, &written).kind, 0u);
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(out, "a\\tb#") << "bytes behind the result stay";

  auto null_buffer = kolo_text_field_escape(input.data(), input.size(), nullptr, 4, &written);
  EXPECT_EQ(null_buffer.kind, 1u);
  EXPECT_EQ(null_buffer.expected, 4u);
  EXPECT_EQ(null_buffer.actual, 4u);
  auto top_bit = kolo_json_string_escape(input.data(), input.size(), out.data(), uint64_t{1} << 63,
                                         &written);
  EXPECT_EQ(top_bit.kind, 1u);
  EXPECT_EQ(top_bit.expected, 4u);

  EXPECT_EQ(kolo_json_string_escape(input.data(), input.size(), out.data(), 5, nullptr).kind, 1u);
  auto bad_view = kolo_json_string_escape(nullptr, 2, out.data(), 5, &written);
  EXPECT_EQ(bad_view.kind, 1u);
  EXPECT_EQ(bad_view.actual, 2u);

  written = 99;
  EXPECT_EQ(kolo_text_field_unescape(nullptr, 0, nullptr, 0, &written).kind, 0u);
  EXPECT_EQ(written, 0u);
}

}  // namespace
