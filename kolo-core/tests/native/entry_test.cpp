#include "native/entry.h"
#include "native/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace kolo::native {
namespace {

TEST(NativeView, NullWithZeroLengthIsTheEmptyView) {
  auto v = view(nullptr, 0);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->size(), 0u);
  EXPECT_NE(v->data(), nullptr);
}

TEST(NativeView, BadViewsAreRefused) {
  const uint8_t byte = 1;
  EXPECT_FALSE(view(nullptr, 1));
  EXPECT_FALSE(view(&byte, kTopBit));
  EXPECT_FALSE(view(reinterpret_cast<const void*>(UINTPTR_MAX - 3), 8));
  EXPECT_TRUE(view(&byte, 1));
}

TEST(NativeView, Utf16ViewNeedsAlignmentAndNoDoublingOverflow) {
  alignas(2) char16_t units[2] = {u'a', u'b'};
  EXPECT_TRUE(utf16_view(units, 2));
  EXPECT_FALSE(utf16_view(reinterpret_cast<const char*>(units) + 1, 1));
  EXPECT_FALSE(utf16_view(units, uint64_t{1} << 62));
  EXPECT_FALSE(utf16_view(units, uint64_t{1} << 63)) << "the top bit alone doubles to 0";
  EXPECT_FALSE(utf16_view(nullptr, 1));
  EXPECT_TRUE(utf16_view(nullptr, 0));
}

TEST(NativeView, RecordArrayRejectsOverflowingCounts) {
  struct Rec { uint64_t a, b; };
  Rec recs[2]{};
  EXPECT_TRUE(record_array<Rec>(recs, 2));
  EXPECT_TRUE(record_array<Rec>(nullptr, 0));
  EXPECT_FALSE(record_array<Rec>(nullptr, 1));
  EXPECT_FALSE(record_array<Rec>(recs, UINT64_MAX / 8));
}

TEST(NativeOverlap, HalfOpenRegions) {
  uint8_t buf[16];
  EXPECT_TRUE(overlaps(buf, 8, buf + 7, 4));
  EXPECT_FALSE(overlaps(buf, 8, buf + 8, 4));
  EXPECT_FALSE(overlaps(buf, 0, buf, 4));
}

TEST(CallerBuffer, OneByteShortLeavesBufferUnchanged) {
  std::array<uint8_t, 4> buf{9, 9, 9, 9};
  uint64_t len = 77;
  auto s = write_caller_buffer(std::string_view("hello"), buf.data(), buf.size(), &len);
  EXPECT_EQ(s.kind, KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(s.expected, 5u);
  EXPECT_EQ(s.actual, 4u);
  EXPECT_EQ(len, 77u);
  EXPECT_EQ(buf, (std::array<uint8_t, 4>{9, 9, 9, 9}));
}

TEST(CallerBuffer, SizeQueryWritesOnlyTheLength) {
  uint64_t len = 0;
  auto s = write_caller_buffer(std::string_view("hello"), nullptr, 0, &len);
  EXPECT_EQ(s.kind, KOLO_STATUS_OK);
  EXPECT_EQ(len, 5u);
}

TEST(CallerBuffer, InvalidShapes) {
  uint64_t len = 0;
  uint8_t buf[8];
  EXPECT_EQ(write_caller_buffer(std::string_view("x"), nullptr, 4, &len).kind,
            KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(write_caller_buffer(std::string_view("x"), buf, 8, nullptr).kind,
            KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(write_caller_buffer(std::string_view("x"), nullptr, 0, &len, false).kind,
            KOLO_STATUS_INVALID_ARGUMENT);
  auto s = write_caller_buffer(std::string_view("abc"), buf, 8, &len);
  EXPECT_EQ(s.kind, KOLO_STATUS_OK);
  EXPECT_EQ(len, 3u);
  EXPECT_EQ(std::memcmp(buf, "abc", 3), 0);
}

TEST(Contained, ExceptionsBecomeTheFailureValue) {
  EXPECT_EQ(contained(-1, []() -> int { throw std::runtime_error("x"); }), -1);
  EXPECT_EQ(contained(-1, [] { return 5; }), 5);
}

TEST(Utf8, ValidPrefix) {
  struct Case { std::string_view text; size_t prefix; };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xC3\xA9z", 4},
      {"a\xC0\x80", 1},              // overlong
      {"ab\xED\xA0\x80", 2},         // surrogate
      {"\xF4\x90\x80\x80", 0},       // above U+10FFFF
      {"\xF0\x9F\x8E\xA4!", 5},      // U+1F3A4
      {"x\xE2\x82", 1},              // truncated
      {"\xFF", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_valid_prefix(c.text), c.prefix) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace kolo::native
