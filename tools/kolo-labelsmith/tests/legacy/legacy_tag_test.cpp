#include "legacy/legacy_tag.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::legacy {
namespace {

using testing::ByteVec;
using testing::operator+;
using testing::frame;
using testing::text_bytes;
using testing::text_payload;

ByteVec header(uint8_t version, uint8_t flags, uint32_t size) {
  return ByteVec{'I', 'D', '3', version, 0, flags} + testing::size_bytes(size, 4);
}
ByteVec tag_of(uint8_t version, uint8_t flags, const ByteVec& body) {
  return header(version, flags, static_cast<uint32_t>(body.size())) + body;
}
ByteVec v22_frame(std::string_view id, const ByteVec& payload) {
  const auto n = static_cast<uint32_t>(payload.size());
  return text_bytes(id) + ByteVec{uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)} + payload;
}

std::string error_of(const Result<LegacyTag>& r) { return r ? "" : r.error(); }

TEST(LegacyHeader, Lengths) {
  struct Case { ByteVec span; int64_t length; std::string error; };
  const Case cases[] = {
      {text_bytes("ID"), 0, ""},
      {text_bytes("TAG"), 0, ""},
      {text_bytes("ID3\x03"), -1, "Truncated ID3 header"},
      {header(5, 0, 0), -1, "Unsupported ID3 version/revision"},
      {ByteVec{'I', 'D', '3', 3, 1, 0, 0, 0, 0, 0}, -1, "Unsupported ID3 version/revision"},
      {header(2, 0x40, 0), -1, "ID3v2.2 compression has no standardized scheme"},
      {header(2, 0x41, 0), -1, "Reserved ID3 header flags"},
      {header(3, 0x10, 0), -1, "Reserved ID3 header flags"},
      {header(4, 0x10, 100), 120, ""},
      {header(3, 0xE0, 100), 110, ""},
      {header(4, 0, 16777216), 16777226, ""},
      {ByteVec{'I', 'D', '3', 4, 0, 0, 0x08, 0, 0, 1}, -1, "ID3 tag exceeds 16 MiB"},
      {ByteVec{'I', 'D', '3', 4, 0, 0, 0x80, 0, 0, 0}, -1, "Invalid ID3 syncsafe size"},
  };
  for (const auto& c : cases) {
    auto r = parse_header(c.span);
    if (c.length >= 0) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, static_cast<uint32_t>(c.length));
    } else {
      EXPECT_EQ(r ? "" : r.error(), c.error);
    }
  }
  EXPECT_EQ(error_of(parse_tag(text_bytes("TAG"))), "Legacy review requires a leading ID3 tag");
  EXPECT_EQ(error_of(parse_tag(header(3, 0, 20))), "Truncated ID3 container");
}

TEST(LegacyUnsync, Removal) {
  struct Case { ByteVec in; ByteVec out; std::string error; };
  const Case cases[] = {
      {{0xFF, 0x00, 0x00}, {0xFF, 0x00}, ""},
      {{0xFF, 0x00, 0xE0}, {0xFF, 0xE0}, ""},
      {{0xFF, 0x00}, {0xFF}, ""},
      {{0xFF, 0x41}, {0xFF, 0x41}, ""},
      {{0xFF}, {0xFF}, ""},
      {{0xFF, 0x00, 0x41}, {}, "Ambiguous unsynchronization escape"},
      {{0xFF, 0xE0}, {}, "Unescaped synchronization in flagged ID3 data"},
  };
  for (const auto& c : cases) {
    auto r = remove_unsynchronization(c.in);
    if (c.error.empty()) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, c.out);
    } else {
      EXPECT_EQ(r ? "" : r.error(), c.error);
    }
  }
}

TEST(LegacyTag, Version22IsConvertedToVersion23) {
  const ByteVec jpg = ByteVec{0} + text_bytes("JPG") + ByteVec{3} + text_bytes("d") + ByteVec{0, 0xAA};
  const ByteVec lower = ByteVec{0} + text_bytes("jpg") + ByteVec{3, 0, 0xBB};
  const ByteVec span = tag_of(2, 0, v22_frame("TT2", text_payload("Song", 0)) + v22_frame("XYZ", {1}) +
                                        v22_frame("PIC", jpg) + v22_frame("PIC", lower));
  auto r = parse_tag(span);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->tag.version, 3);
  EXPECT_EQ(r->sourceVersion, 2);
  EXPECT_EQ(r->sourceFrameIds, (std::vector<std::string>{"TT2", "XYZ", "PIC", "PIC"}));
  ASSERT_EQ(r->tag.frames.size(), 4u);
  EXPECT_EQ(r->tag.frames[0].raw, frame("TIT2", text_payload("Song", 0), 3));
  EXPECT_EQ(r->tag.frames[1].id, "ZXYZ");
  const ByteVec apic = ByteVec{0} + text_bytes("image/jpeg") + ByteVec{0, 3} + text_bytes("d") + ByteVec{0, 0xAA};
  EXPECT_EQ(r->tag.frames[2].raw, frame("APIC", apic, 3));
  EXPECT_EQ(r->tag.frames[3].raw, frame("APIC", lower, 3, 0x80, 0));
  EXPECT_EQ(r->normalizationNotes,
            (std::vector<std::string>{"ID3v2.2 frame identifiers/layout are converted to the target version"}));
  EXPECT_EQ(r->sourceBytes, span);
  EXPECT_EQ(error_of(parse_tag(tag_of(2, 0, v22_frame("PIC", {0, 'J', 'P', 'G'})))), "Truncated v2.2 picture header");
}

TEST(LegacyTag, EmptyVersion22Tag) {
  auto r = parse_tag(tag_of(2, 0, {}));
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->tag.frames.empty());
  EXPECT_EQ(r->tag.version, 3);
}

TEST(LegacyTag, FrameFlagsAreUnwrappedWithNotes) {
  // Third frame of a version 3 tag with a group byte of 7.
  const ByteVec body = frame("TIT2", text_payload("a", 0), 3) + frame("TALB", text_payload("b", 0), 3) +
                       frame("TPE1", ByteVec{7} + text_payload("c", 0), 3, 0, 0x20) +
                       frame("PRIV", {1, 2}, 3, 0, 0x80);
  auto r = parse_tag(tag_of(3, 0, body));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->frameNormalization[2], (std::vector<std::string>{"Frame 2 grouping identity 7 is removed"}));
  EXPECT_EQ(r->tag.frames[2].raw, frame("TPE1", text_payload("c", 0), 3));
  EXPECT_EQ(r->frameNormalization[3],
            (std::vector<std::string>{"Frame 3 is compressed/encrypted; archive or discard is required"}));
  EXPECT_EQ(r->tag.frames[3].raw, frame("PRIV", {1, 2}, 3, 0, 0x80));
  EXPECT_TRUE(r->normalizationNotes.empty());
}

TEST(LegacyTag, Version4DataLengthAndUnsync) {
  const ByteVec ok_frame = frame("TIT2", ByteVec{0, 0, 0, 3} + text_payload("ab", 0), 4, 0, 0x01);
  auto r = parse_tag(tag_of(4, 0, ok_frame));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->tag.frames[0].raw, frame("TIT2", text_payload("ab", 0), 4));
  EXPECT_EQ(error_of(parse_tag(tag_of(4, 0, frame("TIT2", ByteVec{0, 0, 0, 5} + ByteVec(6, 1), 4, 0, 0x01)))),
            "Data length indicator mismatch");
  EXPECT_EQ(error_of(parse_tag(tag_of(4, 0, frame("TIT2", ByteVec{0, 0}, 4, 0, 0x01)))),
            "Missing data length indicator");
  // Whole-tag flag: every frame is decoded and noted.
  auto u = parse_tag(tag_of(4, 0x80, frame("PRIV", {0xFF, 0x00, 0x00}, 4) + frame("TXXX", {1}, 4)));
  ASSERT_TRUE(u) << u.error();
  EXPECT_EQ(u->tag.frames[0].body().size(), 2u);
  EXPECT_EQ(u->frameNormalization[1], (std::vector<std::string>{"Frame 1 unsynchronization is decoded"}));
}

TEST(LegacyTag, WalkRefusals) {
  struct Case { ByteVec span; std::string error; };
  const Case cases[] = {
      {tag_of(3, 0, frame("TIT2", {}, 3)), "Invalid/truncated legacy frame"},
      {tag_of(3, 0, frame("TIT2", {0}, 3) + ByteVec{0, 1}), "Nonzero ID3 padding"},
      {tag_of(3, 0, ByteVec{'T', 'I', 'T'}), "Truncated frame header"},
      {tag_of(3, 0, frame("tit2", {0}, 3)), "Invalid frame identifier"},
      {tag_of(3, 0, frame("TIT2", {0}, 3, 0x01, 0)), "Reserved frame flags"},
      {tag_of(4, 0, frame("TIT2", {0}, 4, 0, 0x10)), "Reserved frame flags"},
      {tag_of(3, 0, frame("TIT2", {}, 3, 0, 0x20) + ByteVec{}), "Invalid/truncated legacy frame"},
      {tag_of(4, 0x10, frame("TIT2", {0}, 4)) + text_bytes("3DI") + ByteVec{4, 0, 0x10, 0, 0, 0, 99}, "ID3 footer does not match the header"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(parse_tag(c.span)), c.error);
}

TEST(LegacyTag, FooterTagsCannotHavePadding) {
  const ByteVec body = frame("TIT2", text_payload("a", 0), 4) + ByteVec{0, 0};
  const ByteVec head = header(4, 0x10, static_cast<uint32_t>(body.size()));
  const ByteVec footer = text_bytes("3DI") + ByteVec(head.begin() + 3, head.end());
  EXPECT_EQ(error_of(parse_tag(head + body + footer)), "Footer tags cannot contain padding");
  const ByteVec tight = frame("TIT2", text_payload("a", 0), 4);
  const ByteVec head2 = header(4, 0x10, static_cast<uint32_t>(tight.size()));
  auto r = parse_tag(head2 + tight + text_bytes("3DI") + ByteVec(head2.begin() + 3, head2.end()) + ByteVec{0xAA});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->sourceBytes.size(), head2.size() + tight.size() + 10);
  EXPECT_EQ(r->normalizationNotes.back(), "Matching v2.4 footer is removed from the ordinary target");
}

TEST(LegacyTag, Version3ExtendedHeaderNotesInOrder) {
  const ByteVec frames = frame("TIT2", text_payload("a", 0), 3);
  const uint32_t crc = lib::crc32(frames);
  const ByteVec ext = ByteVec{0, 0, 0, 10, 0x80, 0, 0, 0, 0, 2} + testing::size_bytes(crc, 3);
  auto r = parse_tag(tag_of(3, 0xE0, ext + frames + ByteVec{0, 0}));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->normalizationNotes, (std::vector<std::string>{
                                       "Experimental tag indicator is cleared in the ordinary target",
                                       "Whole-tag unsynchronization is decoded before frame parsing",
                                       "Extended header is removed from the ordinary target",
                                       "Extended-header CRC validated; target omits the source CRC"}));
  const ByteVec bad_padding = ByteVec{0, 0, 0, 6, 0, 0, 0, 0, 0, 4};
  EXPECT_EQ(error_of(parse_tag(tag_of(3, 0x40, bad_padding + frames + ByteVec{0, 0, 0}))), "Extended-header padding mismatch");
  ByteVec bad_crc = ext;
  bad_crc.back() ^= 1;
  EXPECT_EQ(error_of(parse_tag(tag_of(3, 0x40, bad_crc + frames + ByteVec{0, 0}))), "Extended-header CRC mismatch");
}

TEST(LegacyExtendedHeader, Version4) {
  struct Case { ByteVec body; std::string error; std::vector<std::string> notes; };
  const Case cases[] = {
      {{0, 0, 0, 6, 1, 0}, "", {"Extended header is removed from the ordinary target"}},
      {{0, 0, 0, 8, 1, 0x10, 1, 0x0A}, "", {"Extended header is removed from the ordinary target",
                                             "Target removes original tag restrictions 0x0a"}},
      {{0, 0, 0, 7, 1, 0x40, 0}, "Update tags require complete multi-tag resolution before conversion", {}},
      {{0, 0, 0, 12, 1, 0x20, 5, 0x10, 0, 0, 0, 0}, "Invalid syncsafe CRC", {}},
      {{0, 0, 0, 8, 1, 0x10, 2, 0}, "Invalid extended flag data", {}},
      {{0, 0, 0, 7, 1, 0, 0}, "Unexpected extended-header data", {}},
      {{0, 0, 0, 6, 2, 0}, "Invalid v2.4 extended header", {}},
      {{0, 0, 0, 5, 1, 0}, "Invalid v2.4 extended header", {}},
      {{0, 0, 0, 6, 1, 0x01}, "Invalid v2.4 extended header", {}},
      {{0, 0, 0x80, 6, 1, 0}, "Invalid ID3 syncsafe size", {}},
      {{0, 0, 0, 6, 1}, "Truncated extended header", {}},
  };
  for (const auto& c : cases) {
    auto r = parse_extended_header(c.body, 4, true);
    EXPECT_EQ(r ? "" : r.error(), c.error);
    if (r) {
      EXPECT_EQ(r->notes, c.notes);
    }
  }
  EXPECT_EQ(parse_extended_header({}, 4, false)->length, 0u);
}

TEST(LegacyTag, CommentRuleTakesTheFirstEmptyDescriptor) {
  const ByteVec body = frame("COMM", ByteVec{0, 'e', 'n', 'g', ' ', 0} + text_bytes("spaced"), 3) +
                       frame("COMM", ByteVec{0, 'e', 'n', 'g', 0} + text_bytes(" first "), 3) +
                       frame("COMM", ByteVec{0, 'e', 'n', 'g', 0} + text_bytes("second"), 3);
  auto r = parse_tag(tag_of(3, 0, body));
  ASSERT_TRUE(r) << r.error();
  ASSERT_NE(r->tag.field("comment"), nullptr);
  EXPECT_EQ(*r->tag.field("comment"), " first ");
}

TEST(LegacyTag, FrameCountLimit) {
  ByteVec body;
  const ByteVec one = v22_frame("TT2", {0});
  body.reserve(one.size() * 65537);
  for (int i = 0; i < 65536; ++i) body.insert(body.end(), one.begin(), one.end());
  EXPECT_TRUE(parse_tag(tag_of(2, 0, body)));
  body.insert(body.end(), one.begin(), one.end());
  EXPECT_EQ(error_of(parse_tag(tag_of(2, 0, body))), "Too many ID3 frames");
}

}  // namespace
}  // namespace kolo::legacy
