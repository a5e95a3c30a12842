#include "settings/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr uint64_t kMax = UINT64_MAX;

TEST(Numeric, Clamps) {
  EXPECT_EQ(kolo_clamp_f64(kNaN, 0, 1, 0.25), 0.25);
  EXPECT_EQ(kolo_clamp_f64(kInf, 0, 1, 0.25), 0.25);
  EXPECT_TRUE(std::signbit(kolo_clamp_f64(-0.0, 0, 1, 0.25))) << "-0.0 is not below 0";
  EXPECT_EQ(kolo_clamp_f64(-3, 0, 1, 0.25), 0);
  EXPECT_EQ(kolo_clamp_f64(5, 0, 1, 0.25), 1);
  EXPECT_EQ(kolo_clamp_f64(-1, 2, 1, 9), 2) << "low above high: below low gives low";
  EXPECT_EQ(kolo_clamp_f64(5, 2, 1, 9), 1) << "low above high: otherwise high";

  EXPECT_EQ(kolo_normalize_unit(5, 0, 10), 0.5);
  EXPECT_EQ(kolo_normalize_unit(20, 0, 10), 1);
  EXPECT_EQ(kolo_normalize_unit(-20, 0, 10), 0);
  EXPECT_TRUE(std::isnan(kolo_normalize_unit(3, 3, 3)));
  EXPECT_EQ(kolo_normalize_unit(4, 3, 3), 1) << "infinite quotient";
  EXPECT_EQ(kolo_normalize_unit(2, 3, 3), 0);

  EXPECT_EQ(kolo_clamp_i32(5, 0, 3), 3);
  EXPECT_EQ(kolo_clamp_i32(-5, 0, 3), 0);
  EXPECT_EQ(kolo_clamp_i32(1, 4, 2), 2) << "low above high gives high";
}

TEST(Numeric, RoundingAndArithmetic) {
  struct RoundCase {
    double x;
    uint64_t result;
  };
  const RoundCase rounds[] = {{2.5, 3}, {1e-320, 0}, {-1, 0}, {kNaN, 0}, {kInf, 0}, {0.5, 1},
                              {1.8446744073709552e19, kMax}, {1.8446744073709550e19, 18446744073709549568u}};
  for (const auto& c : rounds) EXPECT_EQ(kolo_round_to_u64(c.x), c.result) << c.x;

  EXPECT_EQ(kolo_rate_per_second(10, 500), 20);
  EXPECT_EQ(kolo_rate_per_second(10, 0), 0);
  EXPECT_EQ(kolo_rate_per_second(10, kNaN), 0);
  EXPECT_EQ(kolo_rate_per_second(10, -5), 0);

  EXPECT_EQ(kolo_saturating_mul_add(1, uint64_t{1} << 32, uint64_t{1} << 32), kMax);
  EXPECT_EQ(kolo_saturating_mul_add(kMax - 6, 2, 3), kMax);
  EXPECT_EQ(kolo_saturating_mul_add(kMax - 7, 7, 1), kMax);
  EXPECT_EQ(kolo_saturating_mul_add(1, 2, 3), 7u);
  EXPECT_EQ(kolo_saturating_add(kMax, 1), kMax);
  EXPECT_EQ(kolo_saturating_add(2, 3), 5u);
  EXPECT_EQ(kolo_max_u64(2, 9), 9u);
  EXPECT_EQ(kolo_next_identity(kMax), kMax);
  EXPECT_EQ(kolo_next_identity(41), 42u);

  EXPECT_EQ(kolo_parallel_threshold(2, 0x8000001), 1);
  EXPECT_EQ(kolo_parallel_threshold(2, 0x8000000), 0);
  EXPECT_EQ(kolo_parallel_threshold(1, kMax), 0);
  for (auto [n, size] : std::vector<std::pair<uint64_t, uint64_t>>{{0, 1}, {511, 511}, {512, 512}, {513, 512}}) {
    EXPECT_EQ(kolo_clamp_batch_size(n), size) << n;
  }
  EXPECT_EQ(kolo_lyric_counts_check(65536, 0), 1);
  EXPECT_EQ(kolo_lyric_counts_check(0, 65537), 0);
}

TEST(Numeric, LyricRecordKind) {
  struct Case {
    int32_t kind;
    uint8_t read_only;
    int32_t format;
    uint32_t content;
    int32_t code;
  };
  const Case cases[] = {
      {1, 1, 2, 1, 4}, {2, 0, 2, 1, 8}, {0, 0, 9, 9, 1}, {1, 0, 1, 1, 5},
      {1, 0, 2, 1, 1}, {1, 0, 2, 3, 7}, {1, 0, 0, 1, 6}, {2, 1, 0, 0, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_lyric_record_kind(c.kind, c.read_only, c.format, c.content), c.code)
        << c.kind << "/" << int(c.read_only) << "/" << c.format << "/" << c.content;
  }
}

TEST(Numeric, TextChecks) {
  EXPECT_EQ(kolo_utf8_check(nullptr, 0), 1);
  EXPECT_EQ(kolo_utf8_check(nullptr, 1), 0);
  EXPECT_EQ(kolo_utf8_check("\xC3\xA9", 2), 1);
  EXPECT_EQ(kolo_utf8_check("\xC3", 1), 0);

  const std::string full(65536, 'a'), over(65537, 'a');
  EXPECT_EQ(kolo_untimed_lyric_check(full.data(), full.size()), 0);
  EXPECT_EQ(kolo_untimed_lyric_check(over.data(), over.size()), 1);
  EXPECT_EQ(kolo_untimed_lyric_check("", 0), 1);
  EXPECT_EQ(kolo_untimed_lyric_check("a\0b", 3), 1);
  EXPECT_EQ(kolo_untimed_lyric_check("a\xFF", 2), 1);
  EXPECT_EQ(kolo_untimed_lyric_check(nullptr, 3), 1);
}

TEST(Numeric, FrameSizing) {
  struct Case {
    double rate, ms;
    uint64_t low, high;
    uint32_t kind;
    uint64_t frames;
  };
  const Case cases[] = {
      {48000, 10, 1, 4096, 0, 480},   {48000, 0, 1, 4096, 0, 1},    {48000, 1000, 1, 4096, 0, 4096},
      {44100, 0.01, 0, 100, 0, 0},    {44100, 1e300, 0, kMax, 0, kMax},
      {48000, 10, 5, 4, 10, 0},       {48000, -1, 1, 4096, 10, 0},  {48000, kNaN, 1, 4096, 10, 0},
      {48000, kInf, 1, 4096, 10, 0},  {0, 10, 1, 4096, 10, 0},      {kNaN, 10, 1, 4096, 10, 0},
  };
  for (const auto& c : cases) {
    uint64_t frames = 77;
    auto s = kolo_audio_frame_sizing(c.rate, c.ms, c.low, c.high, &frames);
    EXPECT_EQ(s.kind, c.kind) << c.rate << " " << c.ms;
    if (c.kind == 0) {
      EXPECT_EQ(frames, c.frames) << c.rate << " " << c.ms;
    }
  }
  EXPECT_EQ(kolo_audio_frame_sizing(48000, 10, 1, 2, nullptr).kind, 1u);
  alignas(8) uint8_t storage[16];
  EXPECT_EQ(kolo_audio_frame_sizing(48000, 10, 1, 2, reinterpret_cast<uint64_t*>(storage + 4)).kind, 1u);
}

TEST(Numeric, WordSet) {
  const std::vector<KoloView> words = {{"low", 3}, {"", 0}, {"high", 4}};
  uint8_t found = 9;
  ASSERT_EQ(kolo_text_in_word_set("high", 4, words.data(), 3, &found).kind, 0u);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(kolo_text_in_word_set("", 0, words.data(), 3, &found).kind, 0u);
  EXPECT_EQ(found, 1) << "empty text matches an empty word";
  ASSERT_EQ(kolo_text_in_word_set("High", 4, words.data(), 3, &found).kind, 0u);
  EXPECT_EQ(found, 0);
  ASSERT_EQ(kolo_text_in_word_set("a", 1, nullptr, 0, &found).kind, 0u);
  EXPECT_EQ(found, 0);

  const std::vector<KoloView> broken = {{"low", 3}, {nullptr, 5}};
  auto s = kolo_text_in_word_set("low", 3, broken.data(), 2, &found);
  EXPECT_EQ(s.kind, 1u) << "every word is checked, also after a match";
  EXPECT_EQ(s.actual, 5u);
  EXPECT_EQ(kolo_text_in_word_set("low", 3, words.data(), 3, nullptr).kind, 1u);
  EXPECT_EQ(kolo_text_in_word_set("low", 3, nullptr, 2, &found).actual, 2u);
  EXPECT_EQ(kolo_text_in_word_set("low", 3, words.data(), uint64_t{1} << 59, &found).kind, 1u);
  EXPECT_EQ(kolo_text_in_word_set(nullptr, 7, words.data(), 3, &found).actual, 7u);
}

TEST(Numeric, ParseParams) {
  struct BoolCase {
    std::string text;
    uint32_t kind;
    uint8_t value;
  };
  const BoolCase bools[] = {{"1", 0, 1},  {"yes", 0, 1},  {"true", 0, 1},  {"0", 0, 0},
                            {"no", 0, 0}, {"false", 0, 0}, {"True", 10, 0}, {" 1", 10, 0}, {"", 10, 0}};
  for (const auto& c : bools) {
    uint8_t value = 9;
    auto s = kolo_parse_bool_param(c.text.data(), c.text.size(), &value);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    if (c.kind == 0) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    if (c.kind == 10) {
      EXPECT_EQ(s.actual, c.text.size()) << c.text;
    }
  }
  EXPECT_EQ(kolo_parse_bool_param("1", 1, nullptr).kind, 1u);

  struct U64Case {
    std::string text;
    uint32_t kind;
    uint64_t value_or_position;
  };
  const U64Case numbers[] = {
      {"18446744073709551615", 0, kMax}, {"0007", 0, 7},  {"18446744073709551616", 5, 19},
      {"99999999999999999999", 5, 19},  {"12a", 4, 2},    {"+1", 3, 0},
      {"", 2, 0},                       {"-0", 3, 0},
  };
  for (const auto& c : numbers) {
    uint64_t value = 9;
    auto s = kolo_parse_u64_param(c.text.data(), c.text.size(), &value);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(c.kind == 0 ? value : s.position, c.value_or_position) << c.text;
  }
  uint64_t value = 0;
  EXPECT_EQ(kolo_parse_u64_param("", 0, &value).expected, 1u);
  EXPECT_EQ(kolo_parse_u64_param(nullptr, 2, &value).actual, 2u);
  EXPECT_EQ(kolo_parse_u64_param("1", 1, nullptr).kind, 1u);
}

kolo_pcm_block stereo_block() {
  kolo_pcm_block b{};
  b.sample_rate = 44100;
  b.channels = 2;
  b.bytes_per_sample = 2;
  b.frames = 1024;
  b.byte_count = 4096;
  b.duration_us = 23220;
  return b;
}

TEST(Numeric, PcmGeometry) {
  struct Case {
    const char* name;
    void (*change)(kolo_pcm_block&);
    uint32_t kind;
  };
  const Case cases[] = {
      {"format only", [](kolo_pcm_block&) {}, 0},
      {"one byte short", [](kolo_pcm_block& b) { b.byte_count = 4095; }, 5},
      {"rate too low", [](kolo_pcm_block& b) { b.sample_rate = 7999; }, 10},
      {"rate too high", [](kolo_pcm_block& b) { b.sample_rate = 384001; }, 10},
      {"no channels", [](kolo_pcm_block& b) { b.channels = 0; }, 10},
      {"17 channels", [](kolo_pcm_block& b) { b.channels = 17; }, 10},
      {"9 bytes per sample", [](kolo_pcm_block& b) { b.bytes_per_sample = 9; }, 10},
      {"too many frames", [](kolo_pcm_block& b) { b.frames = uint64_t{1} << 32; }, 10},
      {"mode 2", [](kolo_pcm_block& b) { b.mode = 2; }, 10},
      {"reserved field set", [](kolo_pcm_block& b) { b.reserved = 1; }, 10},
      {"queue with 255 blocks", [](kolo_pcm_block& b) { b.mode = 1; b.queued_blocks = 255; }, 0},
      {"queue with 256 blocks", [](kolo_pcm_block& b) { b.mode = 1; b.queued_blocks = 256; }, 9},
      {"empty block in the queue", [](kolo_pcm_block& b) { b.mode = 1; b.frames = 0; b.byte_count = 0; }, 9},
      {"bytes fill the queue exactly",
       [](kolo_pcm_block& b) { b.mode = 1; b.queued_bytes = 16777216 - 4096; }, 0},
      {"bytes pass the queue", [](kolo_pcm_block& b) { b.mode = 1; b.queued_bytes = 16777216 - 4095; }, 9},
      {"queued bytes above the limit", [](kolo_pcm_block& b) { b.mode = 1; b.queued_bytes = 16777217; }, 9},
      {"duration fills the queue",
       [](kolo_pcm_block& b) { b.mode = 1; b.queued_duration_us = 2000000 - 23220; }, 0},
      {"duration passes the queue",
       [](kolo_pcm_block& b) { b.mode = 1; b.queued_duration_us = 2000000 - 23219; }, 9},
  };
  for (const auto& c : cases) {
    kolo_pcm_block b = stereo_block();
    c.change(b);
    auto s = kolo_pcm_geometry_check(&b);
    EXPECT_EQ(s.kind, c.kind) << c.name;
    EXPECT_EQ(s.position + s.expected + s.actual, 0u) << c.name;
  }
  EXPECT_EQ(kolo_pcm_geometry_check(nullptr).kind, 1u);
  alignas(8) uint8_t storage[sizeof(kolo_pcm_block) + 8] = {};
  EXPECT_EQ(kolo_pcm_geometry_check(reinterpret_cast<kolo_pcm_block*>(storage + 4)).kind, 1u);
}

}  // namespace
