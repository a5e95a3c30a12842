#include "compat/structured_frames.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::compat {
namespace {

using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

lib::Id3Frame make_frame(std::string_view id, const ByteVec& body) {
  lib::Id3Frame frame;
  frame.id = std::string(id);
  frame.raw = testing::frame(id, body);
  return frame;
}

std::string reencoded(std::string_view id, const ByteVec& body, uint8_t target, ByteVec* out = nullptr) {
  auto result = reencode_structured(make_frame(id, body), target);
  if (!result) return result.error();
  if (out) *out = *result;
  return "ok";
}

TEST(StructuredFrames, TextsTakeTheTargetEncodingAndFixedFieldsStay) {
  struct Case {
    const char* id;
    ByteVec body;
    uint8_t target;
    ByteVec expected;
  };
  const ByteVec png{0x89, 'P', 'N', 'G', 0, 0xFF};
  const Case cases[] = {
      // UTF-16 comment with an empty description to UTF-8.
      {"COMM", ByteVec{1} + text_bytes("eng") + ByteVec{0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'H', 0, 'i', 0}, 3,
       ByteVec{3} + text_bytes("eng") + ByteVec{0, 'H', 'i'}},
      // Lyrics text without a mark takes the description's.
      {"USLT", ByteVec{1} + text_bytes("eng") + ByteVec{0xFF, 0xFE, 'd', 0, 0, 0, 'x', 0}, 0,
       ByteVec{0} + text_bytes("eng") + ByteVec{'d', 0, 'x'}},
      {"USER", ByteVec{0} + text_bytes("eng") + text_bytes("terms"), 1,
       ByteVec{1} + text_bytes("eng") + ByteVec{0xFF, 0xFE, 't', 0, 'e', 0, 'r', 0, 'm', 0, 's', 0}},
      {"APIC", ByteVec{0} + text_bytes("image/png") + ByteVec{0, 3} + text_bytes("d") + ByteVec{0} + png, 1,
       ByteVec{1} + text_bytes("image/png") + ByteVec{0, 3, 0xFF, 0xFE, 'd', 0, 0, 0} + png},
      {"WXXX", ByteVec{3} + text_bytes("d") + ByteVec{0} + text_bytes("http://x/\xC3"), 0,
       ByteVec{0} + text_bytes("d") + ByteVec{0} + text_bytes("http://x/\xC3")},
      {"GEOB", ByteVec{0} + text_bytes("a/b") + ByteVec{0} + text_bytes("f") + ByteVec{0, 'd', 0, 9, 9}, 3,
       ByteVec{3} + text_bytes("a/b") + ByteVec{0, 'f', 0, 'd', 0, 9, 9}},
      {"SYLT", ByteVec{0} + text_bytes("eng") + ByteVec{2, 1, 'c', 0, 'l', 'a', 0, 0, 0, 0, 1, 'b', 0, 0, 0, 0, 2},
       3, ByteVec{3} + text_bytes("eng") + ByteVec{2, 1, 'c', 0, 'l', 'a', 0, 0, 0, 0, 1, 'b', 0, 0, 0, 0, 2}},
      {"OWNE", ByteVec{0} + text_bytes("$1") + ByteVec{0} + text_bytes("20240101") + text_bytes("s"), 1,
       ByteVec{1} + text_bytes("$1") + ByteVec{0} + text_bytes("20240101") + ByteVec{0xFF, 0xFE, 's', 0}},
      {"COMR",
       ByteVec{0} + text_bytes("$1") + ByteVec{0} + text_bytes("20240101") + text_bytes("u") +
           ByteVec{0, 1, 'n', 0, 'd', 0} + text_bytes("image/png") + ByteVec{0, 5},
       3,
       ByteVec{3} + text_bytes("$1") + ByteVec{0} + text_bytes("20240101") + text_bytes("u") +
           ByteVec{0, 1, 'n', 0, 'd', 0} + text_bytes("image/png") + ByteVec{0, 5}},
  };
  for (const auto& c : cases) {
    ByteVec out;
    ASSERT_EQ(reencoded(c.id, c.body, c.target, &out), "ok") << c.id;
    EXPECT_EQ(out, c.expected) << c.id;
  }
}

TEST(StructuredFrames, Refusals) {
  struct Case {
    const char* id;
    ByteVec body;
    uint8_t target;
    const char* message;
  };
  const Case cases[] = {
      {"APIC", {}, 3, "Missing encoding"},
      {"COMM", ByteVec{0, 'e', 'n'}, 3, "Truncated language text"},
      {"USER", ByteVec{0, 'e', 'n'}, 3, "Truncated language text"},
      {"COMM", ByteVec{0, 'e', 'n', 'g'}, 3, "Missing text terminator"},
      {"SYLT", ByteVec{0, 'e', 'n', 'g', 2}, 3, "Truncated synchronized lyrics"},
      {"SYLT", ByteVec{0} + text_bytes("eng") + ByteVec{2, 1, 0, 'l', 0, 0, 0}, 3, "Truncated lyrics timestamp"},
      {"SYLT", ByteVec{0} + text_bytes("eng") + ByteVec{2, 1, 0, 'l'}, 3, "Missing text terminator"},
      {"APIC", ByteVec{0} + text_bytes("image/png") + ByteVec{0}, 3, "Missing picture type"},
      {"APIC", ByteVec{0} + text_bytes("image/png"), 3, "Missing text terminator"},
      {"OWNE", ByteVec{0, '$', 0, '2', '0'}, 3, "Truncated ownership date"},
      {"COMR", ByteVec{0, '$', 0, '2', '0'}, 3, "Truncated commercial date"},
      {"COMR", ByteVec{0, '$', 0} + text_bytes("20240101") + ByteVec{'u', 0}, 3, "Missing receipt type"},
      {"COMM", ByteVec{3} + text_bytes("eng") + ByteVec{0} + text_bytes("\u20ac"), 0,
       "Text is not representable in Latin-1"},
      {"COMM", ByteVec{1} + text_bytes("eng") + ByteVec{'d', 0, 0, 0}, 3, "UTF-16 ID3 text requires a BOM"},
  };
  for (const auto& c : cases) EXPECT_EQ(reencoded(c.id, c.body, c.target), c.message) << c.id;
}

}  // namespace
}  // namespace kolo::compat
