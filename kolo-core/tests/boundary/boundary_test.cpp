#include "boundary/boundary.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes be32(uint32_t v) {
  return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

Bytes box(uint32_t size, std::string_view type, const Bytes& body = {}) {
  return be32(size) + bytes(type) + body;
}

// Digits and ASCII letters, as the host builds it from its classification.
const std::array<uint8_t, 256>& classes() {
  static const auto table = [] {
    std::array<uint8_t, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[c] = KOLO_CLASS_DIGIT;
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32] = KOLO_CLASS_LETTER;
    return t;
  }();
  return table;
}

struct Admitted {
  NativeStatus status;
  uint64_t result = 0xDEAD;
};

Admitted admit(uint32_t op, const Bytes& data, std::string_view needle = {},
               const uint8_t* table = classes().data()) {
  Admitted a;
  a.status = kolo_media_header_admit(op, data.data(), data.size(), needle.data(),
                                     static_cast<int64_t>(needle.size()), table, &a.result);
  return a;
}

struct Case {
  const char* name;
  uint32_t op;
  Bytes data;
  uint64_t result;
  std::string_view needle = {};
};

void expect_results(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    auto a = admit(c.op, c.data, c.needle);
    ASSERT_EQ(a.status.kind, 0u) << c.name;
    EXPECT_EQ(a.result, c.result) << c.name;
  }
}

TEST(MediaHeaderAdmit, HeaderTests) {
  const Bytes id3 = bytes("ID3") + Bytes{4, 0, 0, 0, 0, 2, 1};
  expect_results({
      {"big-endian number", KOLO_BOUNDARY_BIG_ENDIAN_U32, {0, 0, 1, 0}, 256},
      {"big-endian reads only four bytes", KOLO_BOUNDARY_BIG_ENDIAN_U32, {1, 2, 3, 4, 5}, 0x01020304},
      {"mpeg layer 3", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xFB, 0x90, 0x64}, 1},
      {"mpeg bitrate index 15", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xFB, 0xF0, 0x64}, 0},
      {"mpeg bitrate index 0", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xFB, 0x00, 0x64}, 0},
      {"mpeg reserved version", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xEB, 0x90, 0x64}, 0},
      {"mpeg reserved layer", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xF9, 0x90, 0x64}, 0},
      {"mpeg reserved sampling rate", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xFB, 0x9C, 0x64}, 0},
      {"mpeg broken sync", KOLO_BOUNDARY_MPEG_FRAME_HEADER, {0xFF, 0xDB, 0x90, 0x64}, 0},
      {"id3 size plus header", KOLO_BOUNDARY_ID3V2_TAG_SIZE, id3, 267},
      {"id3 synchsafe byte 0x80", KOLO_BOUNDARY_ID3V2_TAG_SIZE,
       bytes("ID3") + Bytes{4, 0, 0, 0, 0, 0x80, 1}, 0},
      {"id3 largest size", KOLO_BOUNDARY_ID3V2_TAG_SIZE,
       bytes("ID3") + Bytes{4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, (1u << 28) - 1 + 10},
      {"id3 version 0xFF", KOLO_BOUNDARY_ID3V2_TAG_SIZE,
       bytes("ID3") + Bytes{0xFF, 0, 0, 0, 0, 2, 1}, 0},
      {"id3 revision 0xFF", KOLO_BOUNDARY_ID3V2_TAG_SIZE,
       bytes("ID3") + Bytes{4, 0xFF, 0, 0, 0, 2, 1}, 0},
      {"id3 flags ignored", KOLO_BOUNDARY_ID3V2_TAG_SIZE,
       bytes("ID3") + Bytes{3, 0, 0xFF, 0, 0, 0, 0}, 10},
      {"not id3", KOLO_BOUNDARY_ID3V2_TAG_SIZE, bytes("ID4") + Bytes{4, 0, 0, 0, 0, 2, 1}, 0},
      {"brand isom", KOLO_BOUNDARY_MP4_BRAND, bytes("isom"), 1},
      {"brand mp42", KOLO_BOUNDARY_MP4_BRAND, bytes("mp42"), 1},
      {"brand qt", KOLO_BOUNDARY_MP4_BRAND, bytes("qt  "), 1},
      {"brand M4A", KOLO_BOUNDARY_MP4_BRAND, bytes("M4A "), 1},
      {"brand dash", KOLO_BOUNDARY_MP4_BRAND, bytes("dash"), 1},
      {"brand 3gp4", KOLO_BOUNDARY_MP4_BRAND, bytes("3gp4"), 0},
      {"brand M4A without space", KOLO_BOUNDARY_MP4_BRAND, bytes("M4Ax"), 0},
      {"brand of five bytes", KOLO_BOUNDARY_MP4_BRAND, bytes("isomx"), 0},
      {"brand of three bytes", KOLO_BOUNDARY_MP4_BRAND, bytes("iso"), 0},
  });
}

TEST(MediaHeaderAdmit, Mp4FileHeader) {
  const Bytes pad4(4, 0);
  expect_results({
      {"ftyp with major isom", KOLO_BOUNDARY_MP4_FILE_HEADER, box(16, "ftyp", bytes("isom") + pad4), 1},
      {"unknown major, no compatible", KOLO_BOUNDARY_MP4_FILE_HEADER, box(16, "ftyp", bytes("3gp4") + pad4), 0},
      {"compatible brand found", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(24, "ftyp", bytes("3gp4") + pad4 + bytes("abcdM4V ")), 1},
      {"compatible brand outside the box", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(20, "ftyp", bytes("3gp4") + pad4 + bytes("abcdM4V ")), 0},
      {"box past the data ends at the data", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(4000, "ftyp", bytes("3gp4") + pad4 + bytes("avc1")), 1},
      {"64-bit size ends at the data", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(1, "ftyp", bytes("3gp4") + pad4 + bytes("mp41")), 1},
      {"partial compatible brand ignored", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(19, "ftyp", bytes("3gp4") + pad4 + bytes("iso")), 0},
      {"ftyp smaller than 16", KOLO_BOUNDARY_MP4_FILE_HEADER, box(12, "ftyp", bytes("isom") + pad4), 0},
      {"fewer than 16 bytes", KOLO_BOUNDARY_MP4_FILE_HEADER, box(15, "ftyp", bytes("isom") + Bytes{0, 0, 0}), 0},
      {"free box skipped", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(8, "free") + box(16, "ftyp", bytes("isom") + pad4), 1},
      {"skip box skipped", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(12, "skip", pad4) + box(16, "ftyp", bytes("mp42") + pad4), 1},
      {"free box of size 4", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(4, "free") + box(16, "ftyp", bytes("isom") + pad4), 0},
      {"too little left after a skip", KOLO_BOUNDARY_MP4_FILE_HEADER,
       box(8, "free") + box(15, "ftyp", bytes("isom") + Bytes{0, 0, 0}), 0},
      {"skip past the data", KOLO_BOUNDARY_MP4_FILE_HEADER, box(0xFFFFFFFF, "free", pad4 + pad4), 0},
      {"other box first", KOLO_BOUNDARY_MP4_FILE_HEADER, box(16, "moov", bytes("isom") + pad4), 0},
  });
}

TEST(MediaHeaderAdmit, TextTests) {
  expect_results({
      {"word ignores case of data", KOLO_BOUNDARY_CONTAINS_WORD, bytes("My KARAOKE Night"), 1, "karaoke"},
      {"upper-case needle never matches upper data", KOLO_BOUNDARY_CONTAINS_WORD,
       bytes("My KARAOKE Night"), 0, "KARAOKE"},
      {"word at the very end", KOLO_BOUNDARY_CONTAINS_WORD, bytes("duet"), 1, "et"},
      {"empty needle", KOLO_BOUNDARY_CONTAINS_WORD, bytes(""), 1, ""},
      {"needle longer than data", KOLO_BOUNDARY_CONTAINS_WORD, bytes("ab"), 0, "abc"},
      {"file name after mixed separators", KOLO_BOUNDARY_FILE_NAME_OFFSET, bytes("C:\\songs/a.mp3"), 9},
      {"file name without separator", KOLO_BOUNDARY_FILE_NAME_OFFSET, bytes("a.mp3"), 0},
      {"file name of a folder", KOLO_BOUNDARY_FILE_NAME_OFFSET, bytes("dir/"), 4},
      {"backslash last", KOLO_BOUNDARY_FILE_NAME_OFFSET, bytes("a/b\\c"), 4},
      {"a digit", KOLO_BOUNDARY_ANY_DIGIT, bytes("Track 9"), 1},
      {"no digit", KOLO_BOUNDARY_ANY_DIGIT, bytes("Track"), 0},
      {"digits only", KOLO_BOUNDARY_CODE_LIKE, bytes("12345"), 1},
      {"disc and track code", KOLO_BOUNDARY_CODE_LIKE, bytes("SC-8101-05"), 1},
      {"underscore and dot", KOLO_BOUNDARY_CODE_LIKE, bytes("sc_81.05"), 1},
      {"letters and digits without punctuation", KOLO_BOUNDARY_CODE_LIKE, bytes("SC8101"), 0},
      {"empty text", KOLO_BOUNDARY_CODE_LIKE, bytes(""), 0},
      {"no digit", KOLO_BOUNDARY_CODE_LIKE, bytes("AB-CD"), 0},
      {"space", KOLO_BOUNDARY_CODE_LIKE, bytes("SC 8101-05"), 0},
      {"18 bytes", KOLO_BOUNDARY_CODE_LIKE, bytes("123456789012345678"), 1},
      {"19 bytes", KOLO_BOUNDARY_CODE_LIKE, bytes("1234567890123456789"), 0},
  });
}

TEST(MediaHeaderAdmit, Refusals) {
  struct Refusal {
    const char* name;
    NativeStatus status;
    uint32_t kind;
    uint64_t expected, actual;
  };
  const Bytes three{0, 0, 1};
  const Bytes nine = bytes("ID3") + Bytes{4, 0, 0, 0, 0, 2};
  const char byte = 'x';
  uint64_t result = 0;
  const Refusal cases[] = {
      {"short number", admit(KOLO_BOUNDARY_BIG_ENDIAN_U32, three).status, 6, 4, 3},
      {"short mpeg", admit(KOLO_BOUNDARY_MPEG_FRAME_HEADER, three).status, 6, 4, 3},
      {"short id3", admit(KOLO_BOUNDARY_ID3V2_TAG_SIZE, nine).status, 6, 10, 9},
      {"no class table for digits", admit(KOLO_BOUNDARY_ANY_DIGIT, three, {}, nullptr).status, 1, 0, 256},
      {"no class table for codes", admit(KOLO_BOUNDARY_CODE_LIKE, three, {}, nullptr).status, 1, 0, 256},
      {"unknown operation", admit(12, three).status, 10, 0, 12},
      {"null result", kolo_media_header_admit(13, three.data(), 3, nullptr, 0, nullptr, nullptr), 1, 0, 0},
      {"null data with a length", kolo_media_header_admit(18, nullptr, 5, nullptr, 0, nullptr, &result), 1, 0, 5},
      {"top bit length", kolo_media_header_admit(18, &byte, uint64_t{1} << 63, nullptr, 0, nullptr, &result),
       1, 0, uint64_t{1} << 63},
      {"negative needle", kolo_media_header_admit(17, &byte, 1, &byte, -1, nullptr, &result), 1, 0, UINT64_MAX},
      {"null needle with a length", kolo_media_header_admit(17, &byte, 1, nullptr, 2, nullptr, &result), 1, 0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.kind, c.kind) << c.name;
    EXPECT_EQ(c.status.position, 0u) << c.name;
    EXPECT_EQ(c.status.expected, c.expected) << c.name;
    EXPECT_EQ(c.status.actual, c.actual) << c.name;
  }
  EXPECT_EQ(result, 0u) << "refusals write no result";

  uint64_t empty = 7;
  EXPECT_EQ(kolo_media_header_admit(18, nullptr, 0, nullptr, 0, nullptr, &empty).kind, 0u);
  EXPECT_EQ(empty, 0u);
}

TEST(BoundarySanitize, Rewrites) {
  struct Case {
    const char* name;
    uint32_t op;
    std::string text;
    std::string result;
  };
  const Case cases[] = {
      {"controls become spaces", KOLO_BOUNDARY_CONTROLS_TO_SPACE, "a\tb\r\n", "a b  "},
      {"nul and delete become spaces, high bytes stay", KOLO_BOUNDARY_CONTROLS_TO_SPACE,
       std::string("\0\x7F\xC3\xA9!", 5), "  \xC3\xA9!"},
      {"runs of spaces collapse", KOLO_BOUNDARY_COLLAPSE_SPACES, "a   b  ", "a b "},
      {"leading run keeps one space", KOLO_BOUNDARY_COLLAPSE_SPACES, "   a", " a"},
      {"tabs untouched", KOLO_BOUNDARY_COLLAPSE_SPACES, "a \t b", "a \t b"},
  };
  for (const auto& c : cases) {
    std::string buffer = c.text;
    uint64_t length = 99;
    auto s = kolo_boundary_sanitize(c.op, buffer.data(), buffer.size(), &length);
    ASSERT_EQ(s.kind, 0u) << c.name;
    EXPECT_EQ(buffer.substr(0, length), c.result) << c.name;
  }
}

TEST(BoundarySanitize, Refusals) {
  char text[] = "ab";
  uint64_t length = 99;
  EXPECT_EQ(kolo_boundary_sanitize(11, text, 2, nullptr).kind, 1u);
  auto bad = kolo_boundary_sanitize(11, nullptr, 3, &length);
  EXPECT_EQ(bad.kind, 1u);
  EXPECT_EQ(bad.actual, 3u);
  auto unknown = kolo_boundary_sanitize(12, text, 2, &length);
  EXPECT_EQ(unknown.kind, 10u);
  EXPECT_EQ(unknown.actual, 12u);
  EXPECT_EQ(length, 99u);
  EXPECT_EQ(kolo_boundary_sanitize(19, nullptr, 0, &length).kind, 0u);
  EXPECT_EQ(length, 0u);
}

}  // namespace
