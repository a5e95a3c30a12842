#include "compat/text_values.h"
#include "rich/user_text.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo {
namespace {

using namespace std::string_literals;
using testing::ByteVec;
using testing::operator+;

lib::Id3Frame txxx(const ByteVec& payload) {
  lib::Id3Frame f;
  f.id = "TXXX";
  f.raw = testing::frame("TXXX", payload);
  return f;
}

TEST(TerminatedText, UnitsByEncoding) {
  struct Case { ByteVec bytes; uint8_t encoding; ByteVec text; ByteVec rest; };
  const Case cases[] = {
      {{0x41, 0, 0, 0, 0x42}, 1, {0x41, 0}, {0x42}},
      {{0x41, 0, 0, 0, 0x42}, 0, {0x41}, {0, 0, 0x42}},
      {{0, 0}, 2, {}, {}},
      {{0x41, 0}, 7, {0x41}, {}},
  };
  for (const auto& c : cases) {
    auto r = rich::read_terminated_text(c.bytes, c.encoding);
    ASSERT_TRUE(r);
    EXPECT_EQ(ByteVec(r->text.begin(), r->text.end()), c.text);
    EXPECT_EQ(ByteVec(r->remaining.begin(), r->remaining.end()), c.rest);
  }
  for (const ByteVec& bytes : {ByteVec{0x41, 0, 0, 0x42}, ByteVec{0, 0x41, 0x41}, ByteVec{}}) {
    EXPECT_EQ(rich::read_terminated_text(bytes, 1).error(), "Missing text terminator");
  }
}

TEST(UserText, ReadsDescriptionAndValues) {
  struct Case { ByteVec payload; std::string description; std::string value; };
  const Case cases[] = {
      {{3, 'A', 0, 'x', 0, 'y'}, "A", "x\0y"s},
      {{3, 'A', 0, 'x', 0}, "A", "x"},
      {{3, 'A', 0}, "A", ""},
      {{1, 0, 0, 0xFF, 0xFE, 'v', 0}, "", "v"},
      // Values without a mark borrow the description's.
      {{1, 0xFE, 0xFF, 0, 'D', 0, 0, 0, 'a', 0, 0, 0, 'b'}, "D", "a\0b"s},
      {{1, 0xFF, 0xFE, 'D', 0, 0, 0, 0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, "D", "a\0b"s},
  };
  for (const auto& c : cases) {
    auto r = rich::read_user_text(txxx(c.payload));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->description, c.description);
    EXPECT_EQ(r->value, c.value);
  }
}

TEST(UserText, Refusals) {
  struct Case { ByteVec payload; std::string message; };
  const Case cases[] = {
      {{}, "Empty user text"},
      {{3}, "Missing text terminator"},
      {{4, 'A', 0, 'x'}, "Unsupported ID3 text encoding"},
      {{1, 'A', 0, 0, 0}, "UTF-16 ID3 text requires a BOM"},
      {{1, 0, 0, 'x', 0}, "UTF-16 ID3 text requires a BOM"},
      {{3, 'A', 0, 0xC3}, "Invalid UTF-8 ID3 text"},
  };
  for (const auto& c : cases) EXPECT_EQ(rich::read_user_text(txxx(c.payload)).error(), c.message);
}

TEST(WriteFrame, SizeFormByVersion) {
  const ByteVec content(200, 0x61);
  for (auto [version, size] : {std::pair{4u, ByteVec{0, 0, 1, 0x48}}, std::pair{3u, ByteVec{0, 0, 0, 0xC8}}}) {
    std::vector<uint8_t> body{9};
    rich::write_frame(body, "TXXX", content, version);
    const ByteVec expected = ByteVec{9} + testing::text_bytes("TXXX") + size + ByteVec(2, 0) + content;
    EXPECT_EQ(body, expected);
  }
}

TEST(TextValues, Split) {
  using Values = std::vector<std::string>;
  struct Case { ByteVec payload; uint8_t encoding; Values values; };
  const Case cases[] = {
      {{'a', 0}, 0, {"a"}},
      {{'a', 0, 0}, 0, {"a", ""}},
      {{}, 0, {""}},
      {{}, 1, {""}},
      {{0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}, 1, {"a", "b"}},
      {{0, 'a', 0, 0, 0, 'b'}, 2, {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(*compat::split_text_values(c.payload, c.encoding), c.values);
  EXPECT_EQ(compat::split_text_values(ByteVec{'a', 0, 0}, 1).error(), "UTF-16 ID3 text requires a BOM");
  EXPECT_EQ(compat::split_text_values(ByteVec{'a'}, 4).error(), "Unsupported ID3 text encoding");
}

TEST(TextValues, ValueCountLimit) {
  ByteVec payload(compat::kMaxTextValues * 2, 0);
  for (size_t i = 0; i < payload.size(); i += 2) payload[i] = 'v';
  EXPECT_EQ(compat::split_text_values(payload, 0)->size(), compat::kMaxTextValues);
  payload.push_back('w');
  EXPECT_EQ(compat::split_text_values(payload, 0).error(), "Too many text values");
}

TEST(TextValues, DecodeValueBorrowsMark) {
  const ByteVec mark_be{0xFE, 0xFF};
  EXPECT_EQ(*compat::decode_text_value(ByteVec{0, 'A'}, 1, mark_be), "A");
  EXPECT_EQ(*compat::decode_text_value(ByteVec{0xFF, 0xFE, 'A', 0}, 1, mark_be), "A");
  EXPECT_EQ(*compat::decode_text_value({}, 1, {}), "");
  EXPECT_EQ(compat::decode_text_value(ByteVec{'A'}, 1, mark_be).error(), "Odd-length UTF-16 ID3 text");
  EXPECT_EQ(compat::decode_text_value(ByteVec{0, 'A'}, 1, ByteVec({0xFE})).error(), "UTF-16 ID3 text requires a BOM");
  EXPECT_EQ(compat::decode_text_value({}, 4, {}).error(), "Unsupported ID3 text encoding");
}

}  // namespace
}  // namespace kolo
