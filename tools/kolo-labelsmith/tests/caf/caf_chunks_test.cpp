#include "caf/caf_chunks.h"

#include "caf/caf_fixtures.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace kolo::testing;
using kolo::caf::read_chunks;

const std::string kPictureWarning = "CAF has no standard embedded-picture field; other chunks are preserved";

kolo::media::Result<kolo::caf::CafChunks> read(const ByteVec& bytes) {
  MemoryHost host(bytes);
  return read_chunks(host.stream(false));
}

TEST(CafChunks, SmallestFileHasTwoChunks) {
  auto file = read(caf_file(desc_chunk() + data_chunk()));
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file->chunks.size(), 2u);
  EXPECT_FALSE(file->has_info);
  EXPECT_EQ(file->warnings, std::vector<std::string>{kPictureWarning});
  EXPECT_EQ(read(ByteVec(67, 0)).error(), "CAF file length exceeds bounds");
}

TEST(CafChunks, ReadsTheEncoderFixtures) {
  for (const char* name : {"tiny_pcm.caf", "tiny_alac.caf"}) {
    auto file = read(read_file(std::string(KOLO_TEST_DATA_DIR) + "/caf/data/" + name));
    ASSERT_TRUE(file) << name << ": " << file.error();
    EXPECT_FALSE(file->read_only) << name;
  }
}

TEST(CafChunks, RefusesBrokenStructure) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ByteVec minus_one = caf_chunk("free", {});
  for (size_t i = 4; i < 12; ++i) minus_one[i] = 0xFF;
  const struct {
    const char* name;
    ByteVec file;
    const char* message;
  } cases[] = {
      {"version 2", caf_file(desc_chunk() + data_chunk(), 0, 2), "Unsupported CAF header/version"},
      {"desc not first", caf_file(data_chunk() + desc_chunk()), "CAF description must be first and 32 bytes"},
      {"second desc", caf_file(desc_chunk() + data_chunk() + desc_chunk()), "Ambiguous CAF description"},
      {"rate 0", caf_file(desc_chunk(0) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"rate negative", caf_file(desc_chunk(-44100) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"rate nan", caf_file(desc_chunk(nan) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"rate inf", caf_file(desc_chunk(inf) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"rate high", caf_file(desc_chunk(768000.5) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"no channels", caf_file(desc_chunk(8000, 0) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"65 channels", caf_file(desc_chunk(8000, 65) + data_chunk()), "CAF rate/channels exceed supported bounds"},
      {"negative size", caf_file(desc_chunk() + minus_one + data_chunk()), "Unsupported negative CAF chunk extent"},
      {"stray bytes", caf_file(desc_chunk() + data_chunk() + ByteVec(11, 0)), "CAF chunk count/extent exceeds bounds"},
      {"truncated", caf_file(desc_chunk() + data_chunk() + text_bytes("free") + be_bytes(1, 8)), "Truncated CAF chunk"},
      {"variable packets", caf_file(desc_chunk(8000, 1, 0) + data_chunk()), "Variable CAF packets require a Packet Table"},
      {"short packet table", caf_file(desc_chunk(8000, 1, 0) + caf_chunk("pakt", ByteVec(23, 0)) + data_chunk()), "Invalid/duplicate CAF Packet Table"},
      {"negative packets", caf_file(desc_chunk(8000, 1, 0) + caf_chunk("pakt", ByteVec(8, 0xFF) + ByteVec(16, 0)) + data_chunk()), "Invalid CAF Packet Table counts"},
      {"two data", caf_file(desc_chunk() + data_chunk() + data_chunk()), "CAF requires exactly one Audio Data chunk"},
      {"no data", caf_file(desc_chunk() + caf_chunk("free", ByteVec(20, 0))), "Missing CAF Audio Data"},
      {"short count", caf_file(desc_chunk() + caf_chunk("info", ByteVec{0, 0}) + data_chunk()), "Truncated CAF Information count"},
      {"count too big", caf_file(desc_chunk() + caf_chunk("info", be_bytes(65537, 4)) + data_chunk()), "CAF Information exceeds bounds"},
      {"missing terminator", caf_file(desc_chunk() + caf_chunk("info", be_bytes(2, 4) + text_bytes(std::string("a\0b\0", 4))) + data_chunk()), "Missing CAF string terminator"},
      {"empty key", caf_file(desc_chunk() + info_chunk({{"", "x"}}) + data_chunk()), "Empty CAF Information key"},
  };
  for (const auto& c : cases) {
    auto file = read(c.file);
    ASSERT_FALSE(file) << c.name;
    EXPECT_EQ(file.error(), c.message) << c.name;
  }
}

TEST(CafChunks, AudioDataOfUnknownSizeRunsToTheEnd) {
  ByteVec data = caf_chunk("data", ByteVec(9, 1));
  for (size_t i = 4; i < 12; ++i) data[i] = 0xFF;
  auto file = read(caf_file(desc_chunk(768000, 64, 0) + caf_chunk("pakt", ByteVec(24, 0)) + data));
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file->chunks.back().size, 9u);
}

TEST(CafChunks, InformationEntriesAndReadOnlyReasons) {
  const struct {
    const char* name;
    ByteVec file;
    bool read_only;
    std::vector<std::string> warnings;
  } cases[] = {
      {"flags", caf_file(desc_chunk() + info_chunk({{"title", "a"}, {"title", "b"}}) + data_chunk(), 1), true,
       {"Unknown CAF file flags; metadata read only", kPictureWarning}},
      {"duplicate key", caf_file(desc_chunk() + info_chunk({{"title", "a"}, {"title", "b"}}) + data_chunk()), true,
       {"Duplicate/invalid UTF-8 CAF entries retained read only", kPictureWarning}},
      {"case differs", caf_file(desc_chunk() + info_chunk({{"title", "a"}, {"Title", "b"}}) + data_chunk()), false,
       {kPictureWarning}},
      {"bad value", caf_file(desc_chunk() + info_chunk({{"title", "\xFF"}}) + data_chunk()), true,
       {"Duplicate/invalid UTF-8 CAF entries retained read only", kPictureWarning}},
      {"two infos", caf_file(desc_chunk() + info_chunk({{"title", "a"}}) + info_chunk({{"x", "\xFF"}}) + data_chunk()), true,
       {"Multiple CAF Information chunks retained read only", kPictureWarning}},
      {"midi", caf_file(desc_chunk() + caf_chunk("midi", {}) + data_chunk()), false,
       {"MIDI takes precedence over CAF key/tempo text; those fields are read only", kPictureWarning}},
  };
  for (const auto& c : cases) {
    auto file = read(c.file);
    ASSERT_TRUE(file) << c.name << ": " << file.error();
    EXPECT_EQ(file->read_only, c.read_only) << c.name;
    EXPECT_EQ(file->warnings, c.warnings) << c.name;
  }
  auto two = read(caf_file(desc_chunk() + info_chunk({{"title", "a"}}) + info_chunk({{"x", "y"}}) + data_chunk()));
  ASSERT_TRUE(two);
  EXPECT_EQ(two->info_index, 1u);
  EXPECT_EQ(two->info.entries.size(), 1u);
  EXPECT_EQ(two->chunks.size(), 4u);

  auto tail = read(caf_file(desc_chunk() + info_chunk({{"k", "v"}}, ByteVec{1, 2}) + data_chunk()));
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->info.tail, std::string("\x01\x02"));
}

TEST(CafChunks, InformationIsBoundedAtSixteenMebibytesInAll) {
  const ByteVec half = caf_chunk("info", be_bytes(0, 4) + ByteVec(8388608 - 4, 0));
  const ByteVec over = caf_chunk("info", be_bytes(0, 4) + ByteVec(8388608 - 3, 0));
  EXPECT_TRUE(read(caf_file(desc_chunk() + half + half + data_chunk())));
  EXPECT_EQ(read(caf_file(desc_chunk() + half + over + data_chunk())).error(), "CAF Information exceeds 16 MiB");
}

}  // namespace
