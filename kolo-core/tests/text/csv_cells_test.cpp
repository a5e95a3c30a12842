#include "text/csv_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint64_t kFailed = UINT64_MAX;

std::string general_cell(std::string_view text) {
  const uint64_t size = kolo_csv_field_size(text.data(), text.size());
  std::string out(size, '#');
  EXPECT_EQ(kolo_csv_field_encode(text.data(), text.size(), out.data(), out.size()), size) << text;
  return out;
}

std::string ad_cell(std::string_view text) {
  const uint64_t size = kolo_ad_csv_encode(text.data(), text.size(), nullptr, 0);
  std::string out(size, '#');
  EXPECT_EQ(kolo_ad_csv_encode(text.data(), text.size(), out.data(), out.size()), size) << text;
  return out;
}

TEST(CsvCell, GeneralCells) {
  struct Case {
    std::string text, cell;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\", bye", "\"say \"\"hi\"\", bye\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"cr\r", "\"cr\r\""},
      {"\"", "\"\"\"\""},
      {"=SUM(A1)", "=SUM(A1)"},  // the guard is the host's separate step
  };
  for (const auto& c : cases) EXPECT_EQ(general_cell(c.text), c.cell) << c.text;
  EXPECT_EQ(kolo_csv_field_size("a\"b\"c,", 6), 10u);
}

TEST(CsvCell, GeneralCellRefusals) {
  std::string out = "######";
  EXPECT_EQ(kolo_csv_field_encode("a,b", 3, out.data(), 4), kFailed) << "one byte too small";
  EXPECT_EQ(out, "######");
  EXPECT_EQ(kolo_csv_field_encode("ab", 2, out.data(), 6), 2u);
  EXPECT_EQ(out, "ab####") << "bytes behind the cell stay";
  EXPECT_EQ(kolo_csv_field_encode("", 0, nullptr, 0), 0u);
  EXPECT_EQ(kolo_csv_field_encode("ab", 2, nullptr, 0), kFailed);
  EXPECT_EQ(kolo_csv_field_encode("ab", 2, nullptr, 2), kFailed);
  EXPECT_EQ(kolo_csv_field_encode("ab", 2, out.data(), uint64_t{1} << 63), kFailed);
  EXPECT_EQ(kolo_csv_field_encode(nullptr, 2, out.data(), 6), kFailed);
  EXPECT_EQ(kolo_csv_field_size(nullptr, 2), kFailed);
  std::string shared = "a,b#####";
  EXPECT_EQ(kolo_csv_field_encode(shared.data(), 3, shared.data() + 1, 7), kFailed)
      << "output overlapping the text";
}

TEST(CsvCell, FormulaCheck) {
  struct Case {
    std::string text;
    uint8_t result;
  };
  const Case cases[] = {{"=1+1", 1}, {"   -1", 1}, {"+x", 1}, {"@cmd", 1}, {"\t=1", 0},
                        {"a=1", 0},  {"", 0},      {"   ", 0}};
  for (const auto& c : cases) EXPECT_EQ(kolo_csv_formula_check(c.text.data(), c.text.size()), c.result) << c.text;
  EXPECT_EQ(kolo_csv_formula_check(nullptr, 1), 2);
}

TEST(CsvCell, AdCells) {
  struct Case {
    std::string text, cell;
  };
  const Case cases[] = {
      {"abc", "\"abc\""},
      {"=1+1", "\"'=1+1\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"@a\"b", "\"'@a\"\"b\""},
      {" =1", "\" =1\""},  // leading spaces are not skipped
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(ad_cell(c.text), c.cell) << c.text;

  std::string out = "#######";
  EXPECT_EQ(kolo_ad_csv_encode("abc", 3, nullptr, 5), kFailed);
  EXPECT_EQ(kolo_ad_csv_encode("abc", 3, out.data(), 4), kFailed);
  EXPECT_EQ(out, "#######");
  EXPECT_EQ(kolo_ad_csv_encode(nullptr, 3, nullptr, 0), kFailed);
  std::string shared = "abc#####";
  EXPECT_EQ(kolo_ad_csv_encode(shared.data(), 3, shared.data() + 2, 6), kFailed);
}

TEST(AsciiLowercase, Bytes) {
  std::string text = "\xC3\x84" "BC";
  EXPECT_EQ(kolo_ascii_lowercase(text.data(), text.size()), 1);
  EXPECT_EQ(text, "\xC3\x84" "bc");
  std::string mixed = "AZ@[az`{";
  kolo_ascii_lowercase(mixed.data(), mixed.size());
  EXPECT_EQ(mixed, "az@[az`{");
  EXPECT_EQ(kolo_ascii_lowercase(nullptr, 0), 1);
  EXPECT_EQ(kolo_ascii_lowercase(nullptr, 1), 0);
}

}  // namespace
