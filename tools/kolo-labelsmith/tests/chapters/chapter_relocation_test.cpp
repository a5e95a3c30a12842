#include "chapters/chapter_relocation.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::chapters {
namespace {

using namespace testing;

// A v4 tag of exactly `total` bytes holding one CHAP frame with the given offsets.
ByteVec chapter_tag(size_t total, uint32_t start_offset, uint32_t end_offset = 0xFFFFFFFF, uint8_t flag = 0) {
  const ByteVec frames = frame("CHAP", chap_body("c", 0, 1, start_offset, end_offset), 4, flag);
  return tag(frames, 4, total - 10 - frames.size());
}

lib::Id3Tag original_of_size(uint32_t size, bool with_chapters = true) {
  lib::Id3Tag t;
  t.tag_size = size;
  if (with_chapters) t.frames.push_back(make_frame("CTOC", ctoc_body("t", 0, {"c"})));
  return t;
}

uint32_t start_offset_of(const ByteVec& tag_bytes) {
  auto parsed = lib::parse_id3_tag(tag_bytes);
  Bytes body = parsed->frames[0].body().subspan(2);  // after "c" and its zero
  return (uint32_t{body[8]} << 24) | (uint32_t{body[9]} << 16) | (uint32_t{body[10]} << 8) | body[11];
}

std::string relocate(uint32_t original_size, ByteVec& tag_bytes, bool with_chapters = true) {
  auto s = relocate_offsets(original_of_size(original_size, with_chapters), tag_bytes);
  return s ? "" : s.error();
}

TEST(ChapterRelocation, MovesByTagSizeChange) {
  struct Case { uint32_t original; size_t now; uint32_t offset; std::string message; uint32_t expected; };
  const Case cases[] = {
      {1000, 1200, 5000, "", 5200},
      {1000, 1200, 0xFFFFFFFF, "", 0xFFFFFFFF},
      {1000, 1200, 999, "Chapter byte offset points inside original metadata", 999},
      {1000, 1200, 1000, "", 1200},
      {1200, 1000, 5200, "", 5000},
      {1000, 1001, 0xFFFFFFFE, "Relocated chapter offset collides with ignore sentinel", 0xFFFFFFFE},
      {1000, 1002, 0xFFFFFFFE, "Relocated chapter byte offset overflows", 0xFFFFFFFE},
      {1000, 1000, 5, "", 5},  // same size: untouched even inside the old tag
  };
  for (const auto& c : cases) {
    ByteVec bytes = chapter_tag(c.now, c.offset);
    EXPECT_EQ(relocate(c.original, bytes), c.message) << c.offset;
    if (c.message.empty()) {
      EXPECT_EQ(start_offset_of(bytes), c.expected);
    }
  }
}

TEST(ChapterRelocation, EndOffsetAndUntouchedCases) {
  ByteVec both = chapter_tag(1200, 5000, 6000);
  ASSERT_EQ(relocate(1000, both), "");
  EXPECT_EQ(both, chapter_tag(1200, 5200, 6200));
  ByteVec no_chapters_before = chapter_tag(1200, 5);
  EXPECT_EQ(relocate(1000, no_chapters_before, false), "");
  EXPECT_EQ(start_offset_of(no_chapters_before), 5u);
}

TEST(ChapterRelocation, Refusals) {
  ByteVec flagged = chapter_tag(1200, 0xFFFFFFFF, 0xFFFFFFFF, 0x40);
  EXPECT_EQ(relocate(1000, flagged), "Cannot relocate flagged chapter data");
  ByteVec truncated = tag(frame("CHAP", text_bytes("c") + ByteVec(10, 0) + ByteVec{1}), 4, 100);
  EXPECT_EQ(relocate(1000, truncated), "Cannot relocate truncated chapter data");
  ByteVec bad_toc = tag(frame("CTOC", ctoc_body("t", 8, {"c"})), 4, 100);
  EXPECT_EQ(relocate(1000, bad_toc), "Invalid TOC flags or child count");
  ByteVec unterminated = tag(frame("CHAP", text_bytes("abc")), 4, 100);
  EXPECT_EQ(relocate(1000, unterminated), "Unterminated chapter ID");
  ByteVec bad_sub = tag(frame("CHAP", chap_body("c", 0, 1, 5000, ~0u, frame("CHAP", {1}))), 4, 100);
  EXPECT_EQ(relocate(1000, bad_sub), "Nested chapter frames require explicit structural review");
  ByteVec not_a_tag = text_bytes("ID3\x02");
  EXPECT_EQ(relocate(1000, not_a_tag), "Truncated ID3 header");
}

TEST(ChapterRelocation, DsdiffExtentsAndShifts) {
  const SoundExtent sound{100, 1000};
  struct Case { std::vector<SoundExtent> extents; std::vector<Replacement> replacements; uint32_t offset;
                std::string message; uint32_t expected; };
  const Case cases[] = {
      {{sound}, {}, 112, "", 112},
      {{sound}, {}, 1112, "", 1112},
      {{sound}, {}, 111, "DFF chapter byte offset lies outside sound payload", 0},
      {{sound}, {}, 1113, "DFF chapter byte offset lies outside sound payload", 0},
      {{sound}, {{50, 20, 30}}, 112, "", 122},
      {{sound}, {{500, 20, 30}}, 112, "", 112},
      {{sound}, {{500, 20, 30}}, 1112, "", 1122},
      {{sound}, {{105, 20, 30}}, 112, "", 112},  // a replacement covering the offset does not count
      {{}, {}, 112, "DFF chapter byte offset lies outside sound payload", 0},
      {{{0, 0xFFFFFFFF}}, {{0, 1, 3}}, 0xFFFFFFFE, "DFF chapter offset overflows", 0},
      {{{0, 0xFFFFFFFF}}, {{0, 1, 4}}, 0xFFFFFFFE, "DFF relocated offset exceeds bounds", 0},
      {{{0, 0xFFFFFFFF}}, {{0, 1, 2}}, 0xFFFFFFFE, "Relocated chapter offset collides with ignore sentinel", 0},
      {{{0, 0xFFFFFFFF}}, {{0, 100, 0}}, 50, "", 50},
      {{{0, 0xFFFFFFFF}}, {{0, 20, 0}, {0, 20, 0}}, 20, "DFF relocated offset exceeds bounds", 0},
  };
  for (const auto& c : cases) {
    ByteVec bytes = chapter_tag(300, c.offset);
    auto s = relocate_dff_offsets(bytes, c.extents, c.replacements);
    EXPECT_EQ(s ? "" : s.error(), c.message) << c.offset;
    if (c.message.empty()) {
      EXPECT_EQ(start_offset_of(bytes), c.expected);
    }
  }
  ByteVec unset = chapter_tag(300, 0xFFFFFFFF);
  EXPECT_TRUE(relocate_dff_offsets(unset, {}, {}));
}

}  // namespace
}  // namespace kolo::chapters
