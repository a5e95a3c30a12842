#include "cdg/cdg_packet.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using kolo::cdg::kFrameSize;
using kolo::cdg::kWidth;

struct Screen {
  std::vector<uint8_t> frame = std::vector<uint8_t>(kFrameSize, 0);
  std::vector<uint8_t> palette = std::vector<uint8_t>(48, 0);
  std::vector<uint8_t> scratch = std::vector<uint8_t>(kFrameSize, 0);
  uint8_t flag = 7;

  NativeStatus apply(const std::array<uint8_t, 24>& p) {
    return kolo_cdg_apply_packet(p.data(), p.size(), frame.data(), frame.size(), palette.data(), palette.size(),
                                 scratch.data(), scratch.size(), &flag);
  }
  // Applies and returns the changed flag.
  int run(const std::array<uint8_t, 24>& p) {
    const auto s = apply(p);
    EXPECT_EQ(s.kind, 0u);
    return flag;
  }
  uint8_t& at(size_t x, size_t y) { return frame[y * kWidth + x]; }
  // A frame whose pixel values tell where they came from.
  void pattern() {
    for (size_t i = 0; i < kFrameSize; ++i) frame[i] = static_cast<uint8_t>((i * 7 + i / kWidth) & 0xF);
  }
};

std::array<uint8_t, 24> packet(uint8_t instruction, std::vector<uint8_t> data = {}, uint8_t command = 9) {
  std::array<uint8_t, 24> p{};
  p[0] = command;
  p[1] = instruction;
  for (size_t i = 0; i < data.size() && i < 16; ++i) p[4 + i] = data[i];
  return p;
}

std::array<uint8_t, 24> tile(uint8_t instruction, uint8_t c0, uint8_t c1, uint8_t row, uint8_t column,
                             uint8_t lines) {
  std::vector<uint8_t> d = {c0, c1, row, column};
  for (int i = 0; i < 12; ++i) d.push_back(lines);
  return packet(instruction, d);
}

TEST(CdgPacket, Admission) {
  struct Case {
    uint64_t packet, frame, palette, scratch;
    uint64_t expected, actual;
  };
  const std::vector<Case> cases = {
      {23, 64800, 48, 64800, 24, 23},    {25, 64800, 48, 64800, 24, 25},   {24, 64799, 48, 64800, 64800, 64799},
      {24, 64800, 47, 64800, 48, 47},    {24, 64800, 48, 0, 64800, 0},     {0, 0, 0, 0, 24, 0},
      {24, 64800, 49, 64801, 48, 49},
  };
  Screen s;
  const auto p = packet(1, {5});
  for (const auto& c : cases) {
    const auto status = kolo_cdg_apply_packet(p.data(), c.packet, s.frame.data(), c.frame, s.palette.data(), c.palette,
                                              s.scratch.data(), c.scratch, &s.flag);
    EXPECT_EQ(status.kind, 8u);
    EXPECT_EQ(status.expected, c.expected);
    EXPECT_EQ(status.actual, c.actual);
    EXPECT_EQ(status.position, 0u);
  }
  // Null or overlapping buffers: kind 1, nothing written, flag included.
  auto call = [&](const uint8_t* pk, uint8_t* fr, uint8_t* pa, uint8_t* sc, uint8_t* fl) {
    return kolo_cdg_apply_packet(pk, 24, fr, 64800, pa, 48, sc, 64800, fl);
  };
  std::vector<uint8_t> big(kFrameSize + 100, 0);
  const std::vector<NativeStatus> refused = {
      call(nullptr, s.frame.data(), s.palette.data(), s.scratch.data(), &s.flag),
      call(p.data(), s.frame.data(), s.palette.data(), s.scratch.data(), nullptr),
      call(p.data(), big.data(), s.palette.data(), big.data() + 100, &s.flag),
      call(p.data(), s.frame.data(), s.palette.data(), s.scratch.data(), s.palette.data() + 47),
      call(s.frame.data() + 10, s.frame.data(), s.palette.data(), s.scratch.data(), &s.flag),
  };
  for (const auto& status : refused) {
    EXPECT_EQ(status.kind, 1u);
    EXPECT_EQ(status.expected + status.actual + status.position, 0u);
  }
  EXPECT_EQ(s.flag, 7);
  EXPECT_EQ(s.frame[0], 0);
  EXPECT_EQ(big[0], 0);
}

TEST(CdgPacket, IgnoredPackets) {
  Screen s;
  s.pattern();
  const auto before = s.frame;
  EXPECT_EQ(s.run(packet(1, {5}, 0)), 0);  // empty subcode packet
  EXPECT_EQ(s.run(packet(1, {5}, 0x48)), 0);
  for (int instruction = 0; instruction < 64; ++instruction) {
    if (instruction == 1 || instruction == 2 || instruction == 6 || instruction == 20 || instruction == 24 ||
        instruction == 30 || instruction == 31 || instruction == 38) {
      continue;
    }
    EXPECT_EQ(s.run(packet(static_cast<uint8_t>(instruction), {5, 0x10, 0x10})), 0) << instruction;
  }
  EXPECT_EQ(s.frame, before);
  EXPECT_EQ(s.palette, std::vector<uint8_t>(48, 0));
  EXPECT_EQ(s.run(packet(0xC1, {5}, 0xC9)), 1);  // upper two bits of command and instruction ignored
  EXPECT_EQ(s.at(0, 0), 5);
}

TEST(CdgPacket, Presets) {
  Screen s;
  s.pattern();
  EXPECT_EQ(s.run(packet(1, {0x1C})), 1);
  EXPECT_EQ(s.frame, std::vector<uint8_t>(kFrameSize, 0xC));

  s.pattern();
  const auto before = s.frame;
  EXPECT_EQ(s.run(packet(2, {0x23})), 1);
  for (size_t y = 0; y < 216; ++y) {
    for (size_t x = 0; x < 300; ++x) {
      const bool border = y < 12 || y >= 204 || x < 6 || x >= 294;
      ASSERT_EQ(s.at(x, y), border ? 3 : before[y * kWidth + x]) << x << "," << y;
    }
  }
}

TEST(CdgPacket, Tiles) {
  Screen s;
  // Row 1, column 2; line bits 5..0 map to x = 12..17; colours are whole bytes, masked.
  EXPECT_EQ(s.run(tile(6, 0x14, 0x2B, 0x21, 0x42, 0b10'100001)), 1);
  for (size_t y = 12; y < 24; ++y) {
    const std::vector<uint8_t> row(&s.frame[y * kWidth + 12], &s.frame[y * kWidth + 18]);
    EXPECT_EQ(row, (std::vector<uint8_t>{0xB, 4, 4, 4, 4, 0xB}));
  }
  EXPECT_EQ(s.at(11, 12), 0);
  EXPECT_EQ(s.at(18, 12), 0);
  EXPECT_EQ(s.at(12, 24), 0);

  struct Edge {
    uint8_t row, column;
    int flag;
  };
  for (const auto& e : std::vector<Edge>{{17, 0, 1}, {0, 49, 1}, {18, 0, 0}, {0, 50, 0}, {31, 63, 0}}) {
    Screen t;
    EXPECT_EQ(t.run(tile(6, 0, 9, e.row, e.column, 0x3F)), e.flag) << int(e.row) << "," << int(e.column);
    if (e.flag) {
      const size_t x0 = e.column * 6u, y0 = e.row * 12u;
      EXPECT_EQ(t.at(x0, y0), 9);
      EXPECT_EQ(t.at(x0 + 5, y0 + 11), 9);
    }
  }
}

TEST(CdgPacket, XorTiles) {
  Screen s;
  s.pattern();
  const auto before = s.frame;
  const auto p = tile(38, 0x05, 0x0A, 3, 7, 0b010101);
  EXPECT_EQ(s.run(p), 1);
  EXPECT_NE(s.frame, before);
  EXPECT_EQ(s.run(p), 1);
  EXPECT_EQ(s.frame, before);

  // The XOR takes the whole colour byte and the stored pixel; the mask comes last.
  Screen t;
  t.at(0, 0) = 0x30;
  EXPECT_EQ(t.run(tile(38, 0x13, 0, 0, 0, 0)), 1);
  EXPECT_EQ(t.at(0, 0), 0x3);
}

TEST(CdgPacket, Scrolls) {
  Screen s;
  s.pattern();
  const auto before = s.frame;
  // Copy right by 6 then left by 6 restores; the scratch holds the frame before the scroll.
  EXPECT_EQ(s.run(packet(24, {0, 0x10, 0})), 1);
  EXPECT_EQ(s.scratch, before);
  EXPECT_EQ(s.at(0, 5), before[5 * kWidth + 294]);
  EXPECT_EQ(s.at(6, 5), before[5 * kWidth + 0]);
  EXPECT_EQ(s.run(packet(24, {0, 0x20, 0})), 1);
  EXPECT_EQ(s.frame, before);

  // Copy down by 12 wraps the bottom rows to the top; up and left together.
  EXPECT_EQ(s.run(packet(24, {0, 0, 0x10})), 1);
  EXPECT_EQ(s.at(3, 0), before[204 * kWidth + 3]);
  EXPECT_EQ(s.run(packet(24, {0, 0x27, 0x2F})), 1);  // fine offsets ignored
  EXPECT_EQ(s.at(299, 215), before[215 * kWidth + 5]);  // down then up cancel

  // Preset right fills columns 0-5; preset up fills the bottom 12 rows.
  Screen p;
  p.pattern();
  const auto start = p.frame;
  EXPECT_EQ(p.run(packet(20, {0x19, 0x10, 0})), 1);
  for (size_t y = 0; y < 216; ++y) {
    for (size_t x = 0; x < 6; ++x) ASSERT_EQ(p.at(x, y), 9);
    ASSERT_EQ(p.at(6, y), start[y * kWidth]);
  }
  EXPECT_EQ(p.run(packet(20, {0x04, 0, 0x20})), 1);
  EXPECT_EQ(p.at(100, 204), 4);
  EXPECT_EQ(p.at(100, 215), 4);
  EXPECT_EQ(p.at(100, 203), start[215 * kWidth + 94]);

  // No move requested: frame and scratch untouched.
  Screen n;
  n.pattern();
  std::fill(n.scratch.begin(), n.scratch.end(), 0xEE);
  const auto frame = n.frame;
  EXPECT_EQ(n.run(packet(24, {0, 0x00, 0x30})), 0);
  EXPECT_EQ(n.run(packet(20, {5, 0x37, 0x0F})), 0);
  EXPECT_EQ(n.frame, frame);
  EXPECT_EQ(n.scratch, std::vector<uint8_t>(kFrameSize, 0xEE));
}

TEST(CdgPacket, ColourTables) {
  Screen s;
  std::vector<uint8_t> white(16, 0);
  for (int k = 0; k < 8; ++k) white[2 * k] = 0x3F, white[2 * k + 1] = 0x3F;
  EXPECT_EQ(s.run(packet(30, white)), 1);
  EXPECT_EQ(std::vector<uint8_t>(s.palette.begin(), s.palette.begin() + 24), std::vector<uint8_t>(24, 255));
  EXPECT_EQ(s.palette[24], 0);

  std::vector<uint8_t> d(16, 0);
  d[14] = 0xE9;  // entry 15: hi 0b11'1010'01 (top bits ignored)
  d[15] = 0xE3;  // lo 0b11'10'0011
  EXPECT_EQ(s.run(packet(31, d)), 1);
  EXPECT_EQ(s.palette[45], 0xA * 17);
  EXPECT_EQ(s.palette[46], 0b0110 * 17);
  EXPECT_EQ(s.palette[47], 3 * 17);
  EXPECT_EQ(s.palette[0], 255);
  EXPECT_EQ(s.run(packet(31, d)), 1);  // changed flag even when nothing differs
}

}  // namespace
