#include "settings/text_cleanup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kBad = UINT64_MAX;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RoundClamp, Values) {
  struct Case {
    double value;
    int32_t fallback, low, high, result;
  };
  const Case cases[] = {
      {2.5, 7, 0, 10000, 3},      {-2.5, 7, -10, 10, -3},   {-0.4, 7, 0, 10000, 0},
      {1e12, 7, 0, 10000, 10000}, {kNaN, -5, 0, 10000, -5}, {-kInf, 99999, 0, 10, 99999},
      {10000.4, 7, 0, 10000, 10000},
      {5, 7, 10, 3, 10},  // minimum above maximum: below the minimum gives the minimum
      {12, 7, 10, 3, 3},  // and at or above it the maximum
      {1e300, 0, INT32_MIN, INT32_MAX, INT32_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_round_clamp_i32(c.value, c.fallback, c.low, c.high), c.result) << c.value;
  }
}

std::vector<KoloView> views(const std::vector<std::string_view>& words) {
  std::vector<KoloView> out;
  for (auto w : words) out.push_back({w.data(), w.size()});
  return out;
}

TEST(SensitiveKey, Words) {
  const auto seven = views({"KEY", "TOKEN", "SECRET", "PASSWORD", "PASS", "CREDENTIAL", "COOKIE"});
  const auto test = [&](std::string_view key) {
    return kolo_settings_key_is_sensitive(key.data(), key.size(), seven.data(), seven.size());
  };
  EXPECT_EQ(test("AUDIO_PASSTHROUGH"), 1);
  EXPECT_EQ(test("API_TOKEN"), 1);
  EXPECT_EQ(test("DEVICE_NAME"), 0);
  EXPECT_EQ(test(""), 0);
  EXPECT_EQ(test("api_token"), 0) << "matching is case-sensitive";

  const auto with_empty = views({"X", ""});
  EXPECT_EQ(kolo_settings_key_is_sensitive("A", 1, with_empty.data(), 2), 1);
  const KoloView broken[2] = {{"A", 1}, {nullptr, 3}};
  EXPECT_EQ(kolo_settings_key_is_sensitive("A", 1, broken, 2), 1) << "words after a match unchecked";
  EXPECT_EQ(kolo_settings_key_is_sensitive("B", 1, broken, 2), 2);
  const KoloView top_bit[1] = {{"A", uint64_t{1} << 63}};
  EXPECT_EQ(kolo_settings_key_is_sensitive("B", 1, top_bit, 1), 2);
  EXPECT_EQ(kolo_settings_key_is_sensitive(nullptr, 1, seven.data(), 7), 2);
  EXPECT_EQ(kolo_settings_key_is_sensitive("A", 1, nullptr, 0), 0);
  EXPECT_EQ(kolo_settings_key_is_sensitive("A", 1, nullptr, 1), 2);
  EXPECT_EQ(kolo_settings_key_is_sensitive("A", 1, seven.data(), uint64_t{1} << 62), 2);
}

TEST(TailWindow, Decisions) {
  struct Case {
    const char* name;
    uint32_t flags;
    double position, duration, window, low, high;
    bool inside;
  };
  const Case cases[] = {
      {"window clamped to 12 s", 7, 188000, 200000, 30, 0, 12, true},
      {"just before the window", 7, 187999, 200000, 30, 0, 12, false},
      {"at the end", 7, 200000, 200000, 30, 0, 12, false},
      {"zero window", 7, 199999, 200000, 0, 0, 12, false},
      {"a flag missing", 3, 190000, 200000, 30, 0, 12, false},
      {"extra flags ignored", 0xF, 190000, 200000, 30, 0, 12, true},
      {"window raised to the minimum", 7, 195000, 200000, 1, 5, 12, true},
      {"NaN bounds have no effect", 7, 195000, 200000, 10, kNaN, kNaN, true},
      {"window as long as the track", 7, 100, 12000, 12, 0, 12, false},
      {"NaN position", 7, kNaN, 200000, 10, 0, 12, false},
      {"infinite window", 7, 195000, 200000, kInf, 0, 12, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_playback_in_tail_window(c.flags, c.position, c.duration, c.window, c.low, c.high),
              c.inside)
        << c.name;
  }
}

std::string rewrite(uint64_t (*entry)(void*, uint64_t), std::string text) {
  const uint64_t n = entry(text.data(), text.size());
  EXPECT_LE(n, text.size());
  return text.substr(0, n);
}

TEST(Utf8Cleanup, Rewrites) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a\xFF" "b", "a b"},
      {"a\xE2\x82", "a "},             // truncated euro sign at the end
      {"a\xE2" "Ab", "a Ab"},          // bad continuation: one space, move on by one
      {"a\xE2" "A", "a "},             // announced length passes the end: rewrite ends
      {"\xED\xA0\x80", " "},           // surrogate
      {"\xC0\xAF", "  "},              // C0 cannot lead
      {"\xE0\x80\xAF" "x", " x"},      // overlong three-byte form
      {"\xF4\x90\x80\x80", " "},       // above U+10FFFF
      {"\xE2\x82\xAC\xFF", "\xE2\x82\xAC "},
      {"ok \xC3\xA9", "ok \xC3\xA9"},  // valid text unchanged
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rewrite(kolo_utf8_cleanup, c.in), c.out);
  EXPECT_EQ(kolo_utf8_cleanup(nullptr, 2), kBad);
  EXPECT_EQ(kolo_utf8_cleanup(nullptr, 0), 0u);
}

TEST(SeparatorsToSpace, Rewrites) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"a\xE2\x80\xA8" "b", "a b"}, {"\xE2\x80\xA9", " "},   {"\xC2\x85", " "},
      {"\xC2\xA0", "\xC2\xA0"},     {"\xC2\x9F\xC2", " \xC2"}, {"\xE2\x80", "\xE2\x80"},
      {"\xFF", "\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewrite(kolo_text_separators_to_space, c.in), c.out);
  EXPECT_EQ(kolo_text_separators_to_space(nullptr, 0), 0u);
  EXPECT_EQ(kolo_text_separators_to_space(nullptr, 1), kBad);
}

TEST(Utf8Cut, TruncateAndCharOffset) {
  const std::string text = "a\xC3\xA9" "b";
  EXPECT_EQ(kolo_utf8_truncate(text.data(), 3, 2), 1u);
  EXPECT_EQ(kolo_utf8_truncate(text.data(), 3, 3), 3u);
  EXPECT_EQ(kolo_utf8_truncate("\xFF\xFF", 2, 5), 2u) << "a text within the budget is not checked";
  EXPECT_EQ(kolo_utf8_truncate("\xFF" "a", 2, 1), 0u);
  EXPECT_EQ(kolo_utf8_truncate(nullptr, 2, 1), kBad);

  EXPECT_EQ(kolo_utf8_char_offset(text.data(), 4, 2), 3u);
  EXPECT_EQ(kolo_utf8_char_offset(text.data(), 4, 5), 4u);
  EXPECT_EQ(kolo_utf8_char_offset(text.data(), 4, 0), 0u);
  EXPECT_EQ(kolo_utf8_char_offset(nullptr, 0, 3), 0u);
  EXPECT_EQ(kolo_utf8_char_offset(nullptr, 1, 3), kBad);
  EXPECT_EQ(kolo_utf8_char_offset(text.data(), uint64_t{1} << 63, 3), kBad);
}

}  // namespace
