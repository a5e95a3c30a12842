#include "id3/id3_text.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::lib {
namespace {

using testing::ByteVec;

std::string outcome(const Result<std::string>& r) { return r ? "=" + *r : "!" + r.error(); }

TEST(Id3TextDecode, EncodingsAndFailures) {
  struct Case { ByteVec bytes; uint8_t encoding; std::string expected; };
  const Case cases[] = {
      {{0xE9}, 0, "=\u00E9"},
      {{0x80}, 0, "=\u0080"},  // a C1 control, not a Windows-1252 letter
      {{0xFF, 0xFE}, 1, "="},
      {{0xFF, 0xFE, 0x41}, 1, "!Odd-length UTF-16 ID3 text"},
      {{0x41, 0x00}, 1, "!UTF-16 ID3 text requires a BOM"},
      {{0xFF}, 1, "!UTF-16 ID3 text requires a BOM"},
      {{}, 1, "!UTF-16 ID3 text requires a BOM"},
      {{0xFF, 0xFE, 0x41, 0x00}, 1, "=A"},
      {{0xFE, 0xFF, 0x00, 0x41}, 1, "=A"},
      {{0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, 1, "=\U0001F600"},
      {{0xFF, 0xFE, 0x00, 0xD8}, 1, "!Invalid UTF-16 ID3 text"},
      {{0xFF, 0xFE, 0x00, 0xDC, 0x41, 0x00}, 1, "!Invalid UTF-16 ID3 text"},
      {{0x00, 0x41, 0x00, 0x00}, 2, "=A"},
      {{0xFE, 0xFF, 0x00, 0x41}, 2, "=\uFEFFA"},  // no mark is looked for
      {{0x00, 0x41, 0x00}, 2, "!Odd-length UTF-16 ID3 text"},
      {{0xC3, 0x28}, 3, "!Invalid UTF-8 ID3 text"},
      {{0xED, 0xA0, 0x80}, 3, "!Invalid UTF-8 ID3 text"},
      {{0x41}, 4, "!Unsupported ID3 text encoding"},
      {{}, 0xFF, "!Unsupported ID3 text encoding"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(decode_id3_text(c.bytes, c.encoding)), c.expected) << int(c.encoding);
  }
}

TEST(Id3TextDecode, OnlyTrailingNulsAreRemoved) {
  using namespace std::string_literals;
  EXPECT_EQ(*decode_id3_text(testing::text_bytes("Rock\0Pop"s), 3), "Rock\0Pop"s);
  EXPECT_EQ(*decode_id3_text(testing::text_bytes("Rock\0\0"s), 0), "Rock");
  EXPECT_EQ(*decode_id3_text(ByteVec{0xFF, 0xFE, 'R', 0, 0, 0, 0, 0}, 1), "R");
}

TEST(Id3TextDecode, TrimmingDecoder) {
  using namespace std::string_literals;
  struct Case { std::string text; std::string expected; };
  const Case cases[] = {
      {"  Title  ", "Title"},
      {"   ", ""},
      {"\u3000\u00A0x\u2029\t", "x"},
      {"abc\0 "s, "abc\0"s},  // the NUL is not at the end when zeros are removed
      {"\uFEFFx", "\uFEFFx"},  // U+FEFF is not white space
  };
  for (const auto& c : cases) EXPECT_EQ(*decode_id3_value(testing::text_bytes(c.text), 3), c.expected);
  EXPECT_EQ(decode_id3_value({}, 7).error(), "Unsupported ID3 text encoding");
}

TEST(Id3TextEncode, VersionChoosesEncoding) {
  struct Case { std::string text; unsigned version; ByteVec expected; };
  const Case cases[] = {
      {"\u00E9", 4, {3, 0xC3, 0xA9}},
      {"\u00E9", 3, {1, 0xFF, 0xFE, 0xE9, 0}},
      {"\U0001F600", 3, {1, 0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}},
      {"", 4, {3}},
      {"", 3, {1, 0xFF, 0xFE}},
      {"A", 2, {1, 0xFF, 0xFE, 'A', 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(encode_id3_text(c.text, c.version), c.expected) << c.text;
}

TEST(Id3TextEncode, RoundTripsThroughDecoder) {
  const std::string text = "K\u00F6ln \u2013 \U0001F3A4 \u4E2D";
  for (unsigned version : {3u, 4u}) {
    const ByteVec payload = encode_id3_text(text, version);
    EXPECT_EQ(*decode_id3_text(std::span(payload).subspan(1), payload[0]), text);
  }
}

TEST(Id3Comment, SplitsDescriptorAndText) {
  struct Case { ByteVec payload; ByteVec descriptor; ByteVec text; };
  const Case cases[] = {
      {{0, 'e', 'n', 'g', 'd', 'e', 's', 'c', 0, 't', 'e', 'x', 't'}, {'d', 'e', 's', 'c'}, {'t', 'e', 'x', 't'}},
      {{1, 'e', 'n', 'g', 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'A', 0}, {0xFF, 0xFE}, {0xFF, 0xFE, 'A', 0}},
      // A zero pair at an odd offset is not a terminator.
      {{1, 'e', 'n', 'g', 'A', 0, 0, 'B', 0, 0}, {'A', 0, 0, 'B'}, {}},
      {{3, 'x', 'x', 'x', 0}, {}, {}},
      {{9, 'x', 'x', 'x', 'a', 0, 'b'}, {'a'}, {'b'}},  // unknown encodings split by single bytes
  };
  for (const auto& c : cases) {
    auto parts = parse_comment(c.payload);
    ASSERT_TRUE(parts) << parts.error();
    EXPECT_EQ(ByteVec(parts->descriptor.begin(), parts->descriptor.end()), c.descriptor);
    EXPECT_EQ(ByteVec(parts->text.begin(), parts->text.end()), c.text);
  }
}

TEST(Id3Comment, Refusals) {
  struct Case { ByteVec payload; std::string message; };
  const Case cases[] = {
      {{0, 'e', 'n'}, "Truncated ID3 comment"},
      {{0, 'e', 'n', 'g'}, "Missing ID3 comment descriptor terminator"},
      {{1, 'e', 'n', 'g', 'A', 0, 0}, "Missing ID3 comment descriptor terminator"},  // odd last byte unread
  };
  for (const auto& c : cases) EXPECT_EQ(parse_comment(c.payload).error(), c.message);
}

}  // namespace
}  // namespace kolo::lib
