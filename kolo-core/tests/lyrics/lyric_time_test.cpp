#include "lyrics/lyric_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kolo::lyrics::LyricTimeKind;
using kolo::lyrics::lyric_time_message;
using kolo::lyrics::read_lyric_time;

struct Case {
  std::string_view text;
  int64_t ms;  // meaningful when fault is 0
  uint32_t fault;
};

void check(LyricTimeKind kind, std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    const auto time = read_lyric_time(c.text, kind);
    EXPECT_EQ(time.fault, c.fault) << c.text;
    if (c.fault == 0) {
      EXPECT_EQ(time.ms, c.ms) << c.text;
    }
  }
}

TEST(LyricTime, Lrc) {
  check(LyricTimeKind::Lrc, {
                                {"1:02.5", 62500, 0},
                                {"00:01", 1000, 0},
                                {"00:1.5", 1500, 0},
                                {"02:15.30", 135300, 0},
                                {"00:00.001", 1, 0},
                                {"100000:59.999", 6000059999, 0},
                                {"00:01.", 0, 5},
                                {"00:01.1234", 0, 5},
                                {"00:01.-5", 0, 6},
                                {"00:01.-0", 0, 6},
                                {"00:01.+5", 0, 1},
                                {"00:01.-", 0, 1},
                                {"00:01.5a", 0, 1},
                                {"00:.5", 0, 3},
                                {"00:", 0, 3},
                                {"00:-1", 0, 3},
                                {"00:60.00", 0, 4},
                                {"100000:00", 6000000000, 0},
                                {"100001:00", 0, 4},
                                {"0", 0, 2},
                                {"a0:00", 0, 2},
                                {"0000", 0, 2},
                                {"00:01:02", 0, 1},
                                {"0a:01", 0, 1},
                                {"99999999999999999999:00", 0, 1},
                                {"00:1 ", 0, 1},
                            });
}

TEST(LyricTime, Srt) {
  check(LyricTimeKind::Srt, {
                                {"00:00:01,000", 1000, 0},
                                {"01:02:03,456", 3723456, 0},
                                {"0:00:01,000", 0, 8},
                                {"0a:00:01,000", 0, 8},
                                {"00:01,000", 0, 10},
                                {"00:00:01.000", 0, 11},
                                {"00:00:01,00", 0, 11},
                                {"00:0a:01,000", 0, 11},
                                {"1000:00:00,000", 3600000000, 0},
                                {"1001:00:00,000", 0, 9},
                                {"99999999999999999999:00:00,000", 0, 1},
                                {"00:60:00,000", 0, 12},
                                {"00:00:60,000", 0, 12},
                                {"00,000", 0, 7},
                            });
}

TEST(LyricTime, WebVtt) {
  check(LyricTimeKind::WebVtt, {
                                   {"00:01.000", 1000, 0},
                                   {"01:00:01.000", 3601000, 0},
                                   {"1000:59:59.999", 3603599999, 0},
                                   {"1:00:01.000", 0, 8},
                                   {"0:01.000", 0, 11},
                                   {"00:01,000", 0, 11},
                                   {"00:61.000", 0, 12},
                                   {"00.000", 0, 7},
                               });
}

TEST(LyricTime, OutOfRangeInputs) {
  EXPECT_EQ(read_lyric_time("00:01", static_cast<LyricTimeKind>(3)).fault, 13u);
  const std::string huge(262145, '0');
  EXPECT_EQ(read_lyric_time(huge, LyricTimeKind::Lrc).fault, 13u);
  EXPECT_STREQ(lyric_time_message(13), lyric_time_message(0));
  EXPECT_STREQ(lyric_time_message(99), lyric_time_message(13));
  EXPECT_STREQ(lyric_time_message(11), "Invalid subtitle time geometry");
}

}  // namespace
