#include "id3/id3_tag.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::lib {
namespace {

using namespace testing;

std::string error_of(const ByteVec& span) {
  auto tag = parse_id3_tag(span);
  return tag ? "" : tag.error();
}

ByteVec header(uint8_t major, uint8_t revision, uint8_t flags, ByteVec size) {
  return ByteVec{'I', 'D', '3', major, revision, flags} + size;
}

TEST(Id3Header, NoTagIsAnEmptyResult) {
  for (const ByteVec& span : {ByteVec{}, ByteVec{'I', 'D'}, text_bytes("TAG-trailer"), ByteVec{0xFF, 0xFB, 0x90}}) {
    auto tag = parse_id3_tag(span);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->tag_size, 0u);
    EXPECT_EQ(tag->version, 4);
    EXPECT_TRUE(tag->frames.empty());
    EXPECT_TRUE(tag->fields.empty());
  }
}

TEST(Id3Header, Refusals) {
  struct Case { ByteVec span; std::string message; };
  const Case cases[] = {
      {text_bytes("ID3\x04\x00\x00"), "Truncated ID3 header"},
      {header(2, 0, 0, {0, 0, 0, 0}), "Unsupported ID3 version"},
      {header(5, 0, 0, {0, 0, 0, 0}), "Unsupported ID3 version"},
      {header(4, 1, 0, {0, 0, 0, 0}), "Unsupported ID3 version"},
      {header(3, 0, 0x40, {0, 0, 0, 0}), "ID3 header flags are unsupported; original file was preserved"},
      {header(4, 0, 0x80, {0, 0, 0, 0}), "ID3 header flags are unsupported; original file was preserved"},
      {header(4, 0, 0, {0, 0, 0, 0x80}), "Invalid ID3 syncsafe size"},
      {header(4, 0, 0, {0x08, 0, 0, 1}), "ID3 tag exceeds the 16 MiB limit"},
      {header(4, 0, 0, {0, 0, 0, 1}), "Truncated ID3 tag"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.span), c.message);
}

TEST(Id3Header, SizeLimitIsInclusive) {
  EXPECT_EQ(*parse_id3_header(header(4, 0, 0, {0x08, 0, 0, 0})), 16777226u);
  EXPECT_EQ(*parse_id3_header(header(3, 0, 0, {0, 0, 1, 0x7F})), 10u + 255u);
  ByteVec full = tag({}, 4, 16777216);
  EXPECT_EQ(parse_id3_tag(full)->tag_size, 16777226u);
}

TEST(Id3Syncsafe, Values) {
  EXPECT_EQ(*decode_syncsafe(ByteVec{0x7F, 0x7F, 0x7F, 0x7F}), 0x0FFFFFFFu);
  EXPECT_EQ(*decode_syncsafe(ByteVec{0, 0, 1, 0x48}), 200u);
  EXPECT_EQ(decode_syncsafe(ByteVec{0, 0, 1}).error(), "Invalid ID3 syncsafe size");
  EXPECT_EQ(decode_syncsafe(ByteVec{0, 0x80, 0, 0}).error(), "Invalid ID3 syncsafe size");
}

TEST(Id3Tag, EmptyTagKeepsVersion) {
  auto tag = parse_id3_tag(testing::tag({}, 3));
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->tag_size, 10u);
  EXPECT_EQ(tag->version, 3);
  EXPECT_TRUE(tag->frames.empty());
}

TEST(Id3Tag, FramesKeepStoredBytesAndFields) {
  const ByteVec apic = frame("APIC", {0, 'i', 'm', 'g', 0, 3, 0, 1, 2, 3}, 4, 0, 0x08);
  const ByteVec frames = frame("TIT2", text_payload("  Song  ")) + frame("TXXX", {3, 'a', 0, 'b'}) + apic +
                         frame("TPE1", text_payload("Singer", 0)) + frame("PRIV", {1}) +
                         frame("COMM", {3, 'e', 'n', 'g', 0, 'h', 'i'});
  const ByteVec bytes = tag(frames, 4, 7) + text_bytes("audio");
  auto parsed = parse_id3_tag(bytes);
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->tag_size, 10 + frames.size() + 7);
  ASSERT_EQ(parsed->frames.size(), 6u);
  const Id3Frame& picture = parsed->frames[2];
  EXPECT_EQ(picture.id, "APIC");
  EXPECT_EQ(picture.raw, apic);
  EXPECT_EQ(ByteVec(picture.body().begin(), picture.body().end()), ByteVec(apic.begin() + 10, apic.end()));
  EXPECT_EQ(picture.flags, (std::array<uint8_t, 2>{0, 0x08}));
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"title", "Song"}, {"artist", "Singer"}, {"comment", "hi"}};
  EXPECT_EQ(parsed->fields, fields);
}

TEST(Id3Tag, LaterFrameReplacesValueInFirstPlace) {
  auto parsed = parse_id3_tag(tag(frame("TDRC", text_payload("2001")) + frame("TIT2", text_payload("A")) +
                                  frame("TYER", text_payload("1999"))));
  ASSERT_TRUE(parsed);
  const std::vector<std::pair<std::string, std::string>> fields = {{"year", "1999"}, {"title", "A"}};
  EXPECT_EQ(parsed->fields, fields);
  EXPECT_EQ(*parsed->field("year"), "1999");
  EXPECT_EQ(parsed->field("album"), nullptr);
}

TEST(Id3Tag, CommentsWithDescriptorAreNotFields) {
  const ByteVec described = frame("COMM", {0, 'e', 'n', 'g', 'x', 0, 'a'});
  const ByteVec blank = frame("COMM", {0, 'e', 'n', 'g', ' ', 0, 'b'});
  auto only_described = parse_id3_tag(tag(described));
  EXPECT_EQ(only_described->field("comment"), nullptr);
  EXPECT_EQ(only_described->frames.size(), 1u);
  EXPECT_EQ(*parse_id3_tag(tag(described + blank))->field("comment"), "b");
}

TEST(Id3Tag, VersionDecidesFrameSizeForm) {
  const ByteVec payload = text_payload(std::string(127, 'x'), 0);  // 128 bytes: 00 00 00 80
  auto v3 = parse_id3_tag(tag(frame("TIT2", payload, 3), 3));
  ASSERT_TRUE(v3) << v3.error();
  EXPECT_EQ(v3->field("title")->size(), 127u);
  ByteVec v4 = tag(frame("TIT2", payload, 3), 4);
  EXPECT_EQ(error_of(v4), "Invalid ID3 syncsafe size");
}

TEST(Id3Tag, FrameRefusals) {
  struct Case { ByteVec span; std::string message; };
  const ByteVec title = frame("TIT2", text_payload("A"));
  const Case cases[] = {
      {tag(title, 4, 3) + ByteVec{}, ""},
      {[&] { ByteVec t = tag(title, 4, 3); t.back() = 1; return t; }(), "Nonzero ID3 padding"},
      {tag(ByteVec{'T', 'I', 'T', '2', 0, 0}), "Truncated ID3 frame header"},
      {tag(frame("TiT2", text_payload("A"))), "Invalid ID3 frame identifier"},
      {tag(frame("TIT ", text_payload("A"))), "Invalid ID3 frame identifier"},
      {tag(frame("PRIV", {})), "Invalid or truncated ID3 frame"},
      {[&] { ByteVec t = tag(title); t[10 + 7] = 3; return t; }(), "Invalid or truncated ID3 frame"},
      {tag(frame("TIT2", text_payload("A"), 4, 0x40)), "Flagged editable ID3 frames are unsupported; original file was preserved"},
      {tag(frame("TYER", text_payload("1"), 4, 0, 0x01)), "Flagged editable ID3 frames are unsupported; original file was preserved"},
      {tag(frame("TIT2", {1})), "UTF-16 ID3 text requires a BOM"},
      {tag(frame("TALB", {3, 0xC3, 0x28})), "Invalid UTF-8 ID3 text"},
      {tag(frame("TCON", {5, 'x'})), "Unsupported ID3 text encoding"},
      {tag(frame("COMM", {0, 'e'})), "Truncated ID3 comment"},
      {tag(frame("COMM", {0, 'e', 'n', 'g', 'x'})), "Missing ID3 comment descriptor terminator"},
      {tag(frame("TXXX", {1}) + frame("TPE2", {9}) + frame("APIC", {0}, 4, 0xFF, 0xFF)), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.span), c.message);
  EXPECT_EQ(*parse_id3_tag(tag(frame("TIT2", {0})))->field("title"), "");
}

TEST(Id3Tag, FrameCountLimit) {
  const ByteVec one = frame("PRIV", {1});
  ByteVec frames;
  frames.reserve(one.size() * (kMaxId3Frames + 1));
  for (size_t i = 0; i < kMaxId3Frames; ++i) frames.insert(frames.end(), one.begin(), one.end());
  auto at_limit = parse_id3_tag(tag(frames));
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(at_limit->frames.size(), kMaxId3Frames);
  frames.insert(frames.end(), one.begin(), one.end());
  EXPECT_EQ(error_of(tag(frames)), "Too many ID3 frames");
}

TEST(Id3Crc32, StandardCheckValue) {
  EXPECT_EQ(crc32(text_bytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32({}), 0u);
}

}  // namespace
}  // namespace kolo::lib
