#include "compat/text_values.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::compat {
namespace {

using testing::ByteVec;
using testing::operator+;

TEST(EncodeText, ByEncoding) {
  struct Case {
    const char* text;
    uint8_t encoding;
    ByteVec bytes;
  };
  const Case cases[] = {
      {"a\u00e9", 0, {'a', 0xE9}},
      {"a", 1, {0xFF, 0xFE, 'a', 0}},
      {"", 1, {0xFF, 0xFE}},
      {"\U0001F600", 1, {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}},
      {"\u20ac", 3, {0xE2, 0x82, 0xAC}},
  };
  for (const auto& c : cases) EXPECT_EQ(*encode_text(c.text, c.encoding), c.bytes) << c.text;
  EXPECT_EQ(encode_text("\u20ac", 0).error(), "Text is not representable in Latin-1");
  for (uint8_t encoding : {2, 4}) EXPECT_EQ(encode_text("\u20ac", encoding).error(), "Invalid encoding");
  EXPECT_EQ(*encode_terminated_text("a", 1), (ByteVec{0xFF, 0xFE, 'a', 0, 0, 0}));
  EXPECT_EQ(*encode_terminated_text("a", 0), (ByteVec{'a', 0}));
  EXPECT_EQ(encode_terminated_text("a", 2).error(), "Invalid encoding");
}

TEST(TextFrameBody, OneMarkForAllValuesAndRoundTrip) {
  const auto body = text_frame_body(1, std::string("a\0b", 3));
  EXPECT_EQ(*body, (ByteVec{1, 0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}));
  EXPECT_EQ(*split_text_values(lib::Bytes(*body).subspan(1), 1), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*text_frame_body(3, "x"), (ByteVec{3, 'x'}));
}

TEST(FrameBytes, SizeFormByVersionAndFlags) {
  const ByteVec body(200, 7);
  const auto v4 = frame_bytes("TIT2", body, 0, 4);
  const auto v3 = frame_bytes("TIT2", body, 0x4000, 3);
  EXPECT_EQ(ByteVec(v4.begin(), v4.begin() + 10), (ByteVec{'T', 'I', 'T', '2', 0, 0, 1, 0x48, 0, 0}));
  EXPECT_EQ(ByteVec(v3.begin(), v3.begin() + 10), (ByteVec{'T', 'I', 'T', '2', 0, 0, 0, 0xC8, 0x40, 0}));
  EXPECT_EQ(v4.size(), 210u);
}

TEST(WrapTag, HeaderAndSizeLimit) {
  const auto tag = wrap_tag(3, testing::frame("TIT2", testing::text_payload("a", 0), 3));
  ASSERT_TRUE(tag.ok());
  EXPECT_EQ(*tag, testing::tag(testing::frame("TIT2", testing::text_payload("a", 0), 3), 3));
  ByteVec big(lib::kMaxId3Size, 0);
  auto at_limit = wrap_tag(4, big);
  ASSERT_TRUE(at_limit.ok());
  EXPECT_EQ(ByteVec(at_limit->begin() + 6, at_limit->begin() + 10), (ByteVec{0x08, 0, 0, 0}));
  big.push_back(0);
  EXPECT_EQ(wrap_tag(4, big).error(), "Converted ID3 tag exceeds 16 MiB");
}

TEST(FindSingleText, OnlyOneDecodableFrame) {
  auto tag_of = [](const ByteVec& frames) { return *lib::parse_id3_tag(testing::tag(frames, 3)); };
  const auto tdat = testing::frame("TDAT", testing::text_payload("2103", 0), 3);
  const auto tyer = testing::frame("TYER", ByteVec{1, 0xFF, 0xFE, '2', 0, '0', 0, 0, 0}, 3);
  const auto found = find_single_text(tag_of(tyer + tdat).frames, "TDAT");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->first, 1u);
  EXPECT_EQ(found->second, "2103");
  EXPECT_EQ(find_single_text(tag_of(tyer + tdat).frames, "TYER")->second, "20");
  EXPECT_FALSE(find_single_text(tag_of(tdat + tdat).frames, "TDAT"));
  EXPECT_FALSE(find_single_text(tag_of(tdat).frames, "TIME"));
  EXPECT_FALSE(find_single_text(tag_of(testing::frame("TDAT", ByteVec{1, 'a', 0}, 3)).frames, "TDAT"));
}

TEST(FrameList, WholeWordsOnly) {
  EXPECT_TRUE(in_frame_list("WCOM WCOP  WOAF", "WOAF"));
  EXPECT_TRUE(in_frame_list("WCOM\tWCOP", "WCOP"));
  EXPECT_FALSE(in_frame_list("WCOM WCOP", "COM "));
  EXPECT_FALSE(in_frame_list("WCOM WCOP", "wcom"));
  EXPECT_FALSE(in_frame_list("WCOMWCOP", "WCOM"));
}

}  // namespace
}  // namespace kolo::compat
