#include "generation/generation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Decoded {
  NativeStatus status;
  std::string text;
};

Decoded decode(std::string_view input) {
  Decoded d;
  uint64_t needed = 0;
  d.status = kolo_generation_decode_field(input.data(), input.size(), nullptr, 0, &needed);
  if (d.status.kind != 0) return d;
  d.text.assign(needed, '#');
  uint64_t written = 0;
  d.status = kolo_generation_decode_field(input.data(), input.size(), d.text.data(), needed, &written);
  EXPECT_EQ(written, needed);
  return d;
}

TEST(GenerationField, Decodes) {
  struct Case {
    std::string input, output;
  };
  const Case cases[] = {
      {"a\\nb", "a\nb"},           {"\\\\\\t\\r", "\\\t\r"}, {"\\q", "\\q"},
      {"end\\", "end\\"},          {"", ""},                {"\xC3\xA9\\n", "\xC3\xA9\n"},
      {"\\\\n", "\\n"},  // the pair is taken first, so n stays
  };
  for (const auto& c : cases) {
    auto d = decode(c.input);
    ASSERT_EQ(d.status.kind, 0u) << c.input;
    EXPECT_EQ(d.text, c.output) << c.input;
  }
}

TEST(GenerationField, Refusals) {
  const std::string too_long(32769, 'a');
  uint64_t written = 0;
  auto big = kolo_generation_decode_field(nullptr, too_long.size(), nullptr, 0, nullptr);
  EXPECT_EQ(big.kind, 6u) << "the size is checked before anything else";
  EXPECT_EQ(big.expected, 32768u);
  EXPECT_EQ(big.actual, 32769u);
  EXPECT_EQ(decode(std::string(32768, 'a')).status.kind, 0u);

  for (std::string bad : {std::string("a\0b", 3), std::string("\xC3"), std::string("\xED\xA0\x80")}) {
    auto s = decode(bad).status;
    EXPECT_EQ(s.kind, 10u);
    EXPECT_EQ(s.position, 0u);
  }

  char buffer[16] = "a\\nb";
  EXPECT_EQ(kolo_generation_decode_field(buffer, 4, buffer + 2, 8, &written).kind, 1u)
      << "output overlapping the input";
  uint64_t words[4] = {};
  EXPECT_EQ(kolo_generation_decode_field(buffer, 4, words, sizeof words, &words[1]).kind, 1u)
      << "output holding the length variable";
  EXPECT_EQ(kolo_generation_decode_field(reinterpret_cast<const char*>(words), 8, buffer, 16,
                                         &words[0]).kind, 1u)
      << "input holding the length variable";
  auto small = kolo_generation_decode_field("a\\nb", 4, buffer, 2, &written);
  EXPECT_EQ(small.kind, 8u);
  EXPECT_EQ(small.expected, 3u);
}

}  // namespace
