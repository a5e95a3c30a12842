#include "media_batch/media_batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> convert(const std::vector<uint8_t>& bytes, uint32_t width) {
  std::vector<float> out(bytes.size() / width, 42.0f);
  EXPECT_EQ(kolo_pcm_to_float(bytes.data(), bytes.size(), width, out.data(), out.size()), 1);
  return out;
}

TEST(PcmToFloat, Samples) {
  EXPECT_EQ(convert({0, 128, 255}, 1), (std::vector<float>{-1.0f, 0.0f, 0.9921875f}));
  EXPECT_EQ(convert({0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00}, 2),
            (std::vector<float>{-1.0f, 0.999969482421875f, 1.0f / 32768}));
  EXPECT_EQ(convert({0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}, 4),
            (std::vector<float>{-1.0f, static_cast<float>(2147483647.0 / 2147483648.0),
                                static_cast<float>(-1.0 / 2147483648.0)}));
}

TEST(PcmToFloat, UnalignedSource) {
  std::vector<uint8_t> bytes = {0xAA, 0x00, 0x40, 0x00, 0xC0};
  float out[2] = {};
  ASSERT_EQ(kolo_pcm_to_float(bytes.data() + 1, 4, 2, out, 2), 1);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[1], -0.5f);
}

TEST(PcmToFloat, BadGeometryWritesNothing) {
  alignas(4) uint8_t bytes[16] = {};
  alignas(4) float out[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  struct Case {
    const char* name;
    const void* source;
    uint64_t byte_count;
    uint32_t width;
    float* destination;
    uint64_t samples;
  };
  const Case cases[] = {
      {"three bytes per sample", bytes, 9, 3, out, 3},
      {"byte count not samples times width", bytes, 10, 2, out, 4},
      {"misaligned destination", bytes, 4, 2, reinterpret_cast<float*>(reinterpret_cast<char*>(out) + 2), 2},
      {"null destination", bytes, 4, 2, nullptr, 2},
      {"null source", nullptr, 4, 2, out, 2},
      {"overflowing count", bytes, 0, 4, out, uint64_t{1} << 62},
      {"destination overlaps source", out, 8, 1, out + 1, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolo_pcm_to_float(c.source, c.byte_count, c.width, c.destination, c.samples), 0) << c.name;
  }
  for (float f : out) EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(kolo_pcm_to_float(nullptr, 0, 2, nullptr, 0), 1) << "nothing to convert";
}

}  // namespace
