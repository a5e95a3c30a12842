#include "settings/parameter_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Expect {
  uint32_t kind;
  uint64_t position = 0, expected = 0, actual = 0;
};

void expect_status(const NativeStatus& s, const Expect& e, const std::string& name) {
  EXPECT_EQ(s.kind, e.kind) << name;
  EXPECT_EQ(s.position, e.position) << name;
  EXPECT_EQ(s.expected, e.expected) << name;
  EXPECT_EQ(s.actual, e.actual) << name;
}

TEST(TextParam, Rules) {
  const std::string long_text(129, 'a'), exact(128, 'a');
  expect_status(kolo_text_param_check(nullptr, 0, 128), {0}, "null empty");
  expect_status(kolo_text_param_check(exact.data(), exact.size(), 128), {0}, "exactly the limit");
  expect_status(kolo_text_param_check(long_text.data(), 129, 128), {6, 0, 128, 129}, "too long");
  expect_status(kolo_text_param_check("\0a", 2, 128), {10, 0}, "NUL first");
  expect_status(kolo_text_param_check("ab\0\0", 4, 128), {10, 2}, "first NUL");
  expect_status(kolo_text_param_check(nullptr, 3, 128), {1, 0, 0, 3}, "null with a length");
  expect_status(kolo_text_param_check("a", uint64_t{1} << 63, 128), {1, 0, 0, uint64_t{1} << 63},
                "top bit");
}

TEST(NumberParam, Rules) {
  expect_status(kolo_number_param_check(3, 3, 1.5), {0}, "complete");
  expect_status(kolo_number_param_check(4, 3, 1.5), {4, 3, 4, 3}, "trailing");
  expect_status(kolo_number_param_check(3, 0, 0), {2, 0, 1, 0}, "nothing read");
  expect_status(kolo_number_param_check(3, 3, kInf), {10}, "infinite");
  expect_status(kolo_number_param_check(3, 3, kNaN), {10}, "NaN");
  expect_status(kolo_number_param_check(3, 5, 1), {1, 3, 3, 5}, "consumed past the end");
}

TEST(AudioParam, Clamps) {
  struct Case {
    uint32_t kind;
    double value, rate, result;
  };
  const Case cases[] = {
      {0, 13.7, 0, 12},      {0, -40, 0, -12},       {0, kNaN, 0, 0},        {0, 3.5, 0, 3.5},
      {1, -12, 0, 0},        {1, 0, 0, 0.5},         {1, 12, 0, 1},          {1, 99, 0, 1},
      {1, kInf, 0, 0.5},     {2, 0.25, 0, -6},       {2, 2, 0, 12},          {2, kNaN, 0, 0},
      {3, 0, 0, 44100},      {3, -1, 0, 44100},      {3, kNaN, 0, 44100},    {3, 48000, 0, 48000},
      {3, 400.0 / 9.0, 0, 400.0 / 9.0},              {4, 30000, 48000, 21600},
      {5, 30000, kNaN, 20286}, {5, 5, kNaN, 20},     {4, kInf, 48000, 20},   {4, 1000, 1, 1000},
      {6, 5, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(kolo_audio_param_clamp(c.kind, c.value, c.rate), c.result)
        << "kind " << c.kind << " value " << c.value;
  }
}

TEST(MediaScan, Admission) {
  EXPECT_EQ(kolo_media_scan_admission(65, 64, 0, 100000), 1);
  EXPECT_EQ(kolo_media_scan_admission(64, 64, 99999, 100000), 0);
  EXPECT_EQ(kolo_media_scan_admission(64, 64, 100000, 100000), 3);
  EXPECT_EQ(kolo_media_scan_admission(65, 64, 100000, 100000), 1) << "depth decides first";
  EXPECT_EQ(kolo_count_below_limit(999999, 1000000), 1);
  EXPECT_EQ(kolo_count_below_limit(1000000, 1000000), 0);
}

std::string key_of(std::string_view name) {
  KoloView out{};
  kolo_companion_key* key = kolo_companion_key_fold(name.data(), name.size(), &out);
  EXPECT_NE(key, nullptr) << name;
  if (!key) return {};
  EXPECT_EQ(out.data, key->data);
  EXPECT_EQ(out.length, key->length);
  std::string result(static_cast<const char*>(out.data), out.length);
  kolo_companion_key_free(key);
  return result;
}

TEST(CompanionKey, Folds) {
  EXPECT_EQ(key_of("Song.LRC"), key_of("song.lrc"));
  EXPECT_EQ(key_of("Song.LRC"), "song.lrc");
  EXPECT_EQ(key_of("\xC3\x89t\xC3\xA9.cdg"), key_of("E\xCC\x81te\xCC\x81.CDG"))
      << "composed and decomposed forms share a key";
  EXPECT_EQ(key_of("a\xFF" "B"), "a\xFF" "b") << "ill-formed bytes pass through";
  EXPECT_EQ(key_of(""), "");
}

TEST(CompanionKey, Refusals) {
  alignas(8) unsigned char storage[32] = {};
  auto* out = reinterpret_cast<KoloView*>(storage);
  EXPECT_EQ(kolo_companion_key_fold("a", uint64_t{1} << 63, out), nullptr);
  EXPECT_EQ(kolo_companion_key_fold(nullptr, 1, out), nullptr);
  EXPECT_EQ(kolo_companion_key_fold("a", 1, nullptr), nullptr);
  EXPECT_EQ(kolo_companion_key_fold("a", 1, reinterpret_cast<KoloView*>(storage + 4)), nullptr);
  EXPECT_EQ(kolo_companion_key_fold(storage + 8, 4, out), nullptr) << "name inside the output record";
  EXPECT_EQ(out->data, nullptr) << "nothing written";
  kolo_companion_key_free(nullptr);
}

}  // namespace
