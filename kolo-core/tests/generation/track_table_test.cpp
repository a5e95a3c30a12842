#include "generation/generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TrackHeader, Columns) {
  struct Case {
    std::string line;
    uint32_t kind;
    uint64_t value;  // column count, or the position of the fault
  };
  const Case cases[] = {
      {"ordinal\tmedia_rel\tcdg_rel\tartist\ttitle", 0, 5},
      {"ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider", 0, 6},
      {"ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\r", 10, 0},
      {"ordinal\tmedia_rel\tcdg_rel\tartist", 10, 0},
      {"", 10, 0},
      {"ord\xFFinal", 10, 3},
      {std::string("ordinal\0", 8), 10, 7},
  };
  for (const auto& c : cases) {
    uint64_t count = 0;
    auto s = kolo_index_track_header_check(c.line.data(), c.line.size(), &count);
    ASSERT_EQ(s.kind, c.kind) << c.line;
    EXPECT_EQ(c.kind == 0 ? count : s.position, c.value) << c.line;
  }
  uint64_t count = 0;
  EXPECT_EQ(kolo_index_track_header_check("x", 1, nullptr).kind, 1u);
  EXPECT_EQ(kolo_index_track_header_check(nullptr, 3, &count).actual, 3u);
  const std::string huge(1048577, 'a');
  auto s = kolo_index_track_header_check(huge.data(), huge.size(), &count);
  EXPECT_EQ(s.kind, 6u);
  EXPECT_EQ(s.expected, 1048576u);
}

struct Split {
  NativeStatus status;
  uint64_t count = 0;
  std::vector<std::string> fields;
};

Split split(const std::string& row, uint64_t ordinal) {
  Split out;
  kolo_track_field_range ranges[6] = {};
  out.status = kolo_index_track_fields_decode(row.data(), row.size(), ordinal, ranges, 6, &out.count);
  for (uint64_t i = 0; i < out.count; ++i) out.fields.push_back(row.substr(ranges[i].offset, ranges[i].length));
  return out;
}

TEST(TrackRow, Splits) {
  auto five = split("7\ta.mp3\t\tArtist\tTitle", 7);
  ASSERT_EQ(five.status.kind, 0u);
  EXPECT_EQ(five.fields, (std::vector<std::string>{"7", "a.mp3", "", "Artist", "Title"}));

  auto six = split("+12\ta.mp3\ta.cdg\tArtist\tTitle\tSC", 12);
  ASSERT_EQ(six.status.kind, 0u);
  EXPECT_EQ(six.fields, (std::vector<std::string>{"+12", "a.mp3", "a.cdg", "Artist", "Title", "SC"}));

  auto trailing_empty = split("0\ta\t\t\t\t", 0);
  ASSERT_EQ(trailing_empty.status.kind, 0u);
  EXPECT_EQ(trailing_empty.count, 6u);
}

TEST(TrackRow, Refusals) {
  const std::string long_field(32769, 'x');
  struct Case {
    const char* name;
    std::string row;
    uint64_t ordinal;
    uint32_t kind;
    uint64_t position, expected, actual;
  };
  const Case cases[] = {
      {"other ordinal", "7\ta.mp3\t\tA\tT", 8, 10, 0, 8, 7},
      {"ordinal not a number", "x\ta.mp3\t\tA\tT", 0, 10, 0, 0, UINT64_MAX},
      {"ordinal above 32 bits", "4294967296\ta\t\tA\tT", 0, 10, 0, 0, UINT64_MAX},
      {"ordinal with two signs", "++1\ta\t\tA\tT", 1, 10, 0, 1, UINT64_MAX},
      {"empty media", "3\t\t\tA\tT", 3, 2, 2, 1, 0},
      {"seven fields", "1\ta\tb\tc\td\te\tf", 1, 7, 13, 6, 7},
      {"four fields", "1\ta\tb\tc", 1, 7, 0, 5, 4},
      {"long field", "1\t" + long_field + "\t\tA\tT", 1, 6, 2, 32768, 32769},
      {"long field before a seventh", "1\t" + long_field + "\tb\tc\td\te\tf", 1, 6, 2, 32768, 32769},
      {"seventh before a long field", "1\ta\tb\tc\td\te\t" + long_field, 1, 7, 12 + 32769, 6, 7},
      {"invalid utf-8", "1\ta\xC3\t\tA\tT", 1, 10, 3, 0, 0},
      {"nul byte", std::string("1\ta\0\t\tA\tT", 9), 1, 10, 3, 0, 0},
      {"ordinal limit", "1\ta\t\tA\tT", 500000, 9, 0, 500000, 500000},
  };
  for (const auto& c : cases) {
    auto s = split(c.row, c.ordinal).status;
    EXPECT_EQ(s.kind, c.kind) << c.name;
    EXPECT_EQ(s.position, c.position) << c.name;
    EXPECT_EQ(s.expected, c.expected) << c.name;
    EXPECT_EQ(s.actual, c.actual) << c.name;
  }

  kolo_track_field_range ranges[6];
  uint64_t count = 0;
  auto small = kolo_index_track_fields_decode("1\ta\t\tA\tT", 9, 1, ranges, 5, &count);
  EXPECT_EQ(small.kind, 8u);
  EXPECT_EQ(small.expected, 6u);
  EXPECT_EQ(small.actual, 5u);
  EXPECT_EQ(kolo_index_track_fields_decode("1", 1, 1, ranges, 6, nullptr).kind, 8u);
  EXPECT_EQ(kolo_index_track_fields_decode(nullptr, 4, 1, ranges, 6, &count).kind, 1u);
  EXPECT_EQ(kolo_index_track_fields_decode(nullptr, 1048577, 1, ranges, 6, &count).kind, 6u);
}

}  // namespace
