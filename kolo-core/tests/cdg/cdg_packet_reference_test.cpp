// The packet interpreter against a pixel-by-pixel reference of the same rules,
// packet by packet over random and song-shaped streams: frame, palette,
// scratch and changed flag must agree after every packet.
#include "cdg/cdg_packet.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace {

using kolo::cdg::kFrameSize;
using kolo::cdg::kHeight;
using kolo::cdg::kWidth;
using Packet = std::array<uint8_t, 24>;

struct Screen {
  std::vector<uint8_t> frame = std::vector<uint8_t>(kFrameSize, 0);
  std::vector<uint8_t> palette = std::vector<uint8_t>(48, 0);
  std::vector<uint8_t> scratch = std::vector<uint8_t>(kFrameSize, 0);
};

// The rules written out one pixel at a time.
int reference_apply(const Packet& p, Screen& s) {
  if ((p[0] & 0x3F) != 9) return 0;
  const uint8_t* d = p.data() + 4;
  const int instruction = p[1] & 0x3F;
  auto at = [&](std::vector<uint8_t>& v, int x, int y) -> uint8_t& { return v[static_cast<size_t>(y) * kWidth + x]; };
  switch (instruction) {
    case 1:
      std::fill(s.frame.begin(), s.frame.end(), d[0] & 0xF);
      return 1;
    case 2:
      for (int y = 0; y < 216; ++y)
        for (int x = 0; x < 300; ++x)
          if (y < 12 || y >= 204 || x < 6 || x >= 294) at(s.frame, x, y) = d[0] & 0xF;
      return 1;
    case 6:
    case 38: {
      int written = 0;
      for (int line = 0; line < 12; ++line) {
        for (int i = 0; i < 6; ++i) {
          const int y = (d[2] & 0x1F) * 12 + line, x = (d[3] & 0x3F) * 6 + i;
          if (y > 215 || x > 299) continue;
          uint8_t value = (d[4 + line] >> (5 - i)) & 1 ? d[1] : d[0];
          if (instruction == 38) value ^= at(s.frame, x, y);
          at(s.frame, x, y) = value & 0xF;
          written = 1;
        }
      }
      return written;
    }
    case 20:
    case 24: {
      auto move = [](uint8_t c, int step) { return (c >> 4 & 3) == 1 ? step : (c >> 4 & 3) == 2 ? -step : 0; };
      const int dx = move(d[1], 6), dy = move(d[2], 12);
      if (dx == 0 && dy == 0) return 0;
      s.scratch = s.frame;
      for (int y = 0; y < 216; ++y) {
        for (int x = 0; x < 300; ++x) {
          const int sx = x - dx, sy = y - dy;
          if (sx >= 0 && sx < 300 && sy >= 0 && sy < 216) at(s.frame, x, y) = at(s.scratch, sx, sy);
          else if (instruction == 24) at(s.frame, x, y) = at(s.scratch, (sx + 300) % 300, (sy + 216) % 216);
          else at(s.frame, x, y) = d[0] & 0xF;
        }
      }
      return 1;
    }
    case 30:
    case 31:
      for (int k = 0; k < 8; ++k) {
        const uint8_t hi = d[2 * k], lo = d[2 * k + 1];
        uint8_t* entry = &s.palette[static_cast<size_t>((instruction == 31 ? 8 : 0) + k) * 3];
        entry[0] = static_cast<uint8_t>(((hi >> 2) & 0xF) * 17);
        entry[1] = static_cast<uint8_t>((((hi & 3) << 2) | ((lo >> 4) & 3)) * 17);
        entry[2] = static_cast<uint8_t>((lo & 0xF) * 17);
      }
      return 1;
    default:
      return 0;
  }
}

Packet graphics(uint8_t instruction, std::mt19937& random) {
  Packet p{};
  for (auto& b : p) b = static_cast<uint8_t>(random());
  p[0] = static_cast<uint8_t>(9 | (random() & 0xC0));
  p[1] = static_cast<uint8_t>(instruction | (random() & 0xC0));
  return p;
}

// Any bytes at all, with every instruction and other commands mixed in.
std::vector<Packet> random_stream(size_t count, std::mt19937& random) {
  static constexpr uint8_t kActive[] = {1, 2, 6, 20, 24, 30, 31, 38};
  std::vector<Packet> out;
  for (size_t i = 0; i < count; ++i) {
    const auto pick = random() % 10;
    if (pick < 7) out.push_back(graphics(kActive[random() % 8], random));
    else if (pick < 9) out.push_back(graphics(static_cast<uint8_t>(random() % 64), random));
    else out.push_back(graphics(6, random)), out.back()[0] = static_cast<uint8_t>(random());
  }
  return out;
}

// A song's shape: a clear screen and colours, then lines of text drawn tile
// by tile, highlighted with XOR tiles, and scrolled up or sideways.
std::vector<Packet> song_stream(size_t count, std::mt19937& random) {
  std::vector<Packet> out;
  auto add = [&](uint8_t instruction, std::initializer_list<uint8_t> data) {
    Packet p{};
    p[0] = 9;
    p[1] = instruction;
    size_t i = 4;
    for (uint8_t b : data) p[i++] = b;
    out.push_back(p);
  };
  add(1, {0});
  add(2, {0});
  add(30, {0, 0, 0x3F, 0x3F, 0x0F, 0x00, 0x30, 0x3F, 0x3C, 0x0F, 0x03, 0x30});
  add(31, {0x15, 0x15, 0x2A, 0x2A, 0x3F, 0x00, 0x00, 0x3F, 0x33, 0x33, 0x0C, 0x0C});
  size_t row = 1, column = 1;
  while (out.size() < count) {
    const auto pick = random() % 100;
    if (pick < 70) {
      Packet tile = graphics(6, random);
      tile[4] = 0, tile[5] = static_cast<uint8_t>(1 + random() % 15), tile[6] = static_cast<uint8_t>(row);
      tile[7] = static_cast<uint8_t>(column);
      for (size_t k = 8; k < 20; ++k) tile[k] &= 0x3F;
      out.push_back(tile);
      if (++column == 49) column = 1, row = row % 16 + 1;
    } else if (pick < 90) {
      Packet tile = graphics(38, random);
      tile[6] = static_cast<uint8_t>(random() % 19), tile[7] = static_cast<uint8_t>(random() % 51);
      out.push_back(tile);
    } else if (pick < 97) {
      const uint8_t h = static_cast<uint8_t>((random() % 4) << 4 | (random() & 7));
      const uint8_t v = static_cast<uint8_t>((random() % 4) << 4 | (random() & 15));
      add(random() % 2 ? 20 : 24, {static_cast<uint8_t>(random() % 16), h, v});
    } else {
      add(static_cast<uint8_t>(random() % 2 ? 30 : 2), {static_cast<uint8_t>(random()), static_cast<uint8_t>(random())});
    }
  }
  return out;
}

void expect_same_replay(const std::vector<Packet>& stream, std::mt19937& random, const char* name) {
  Screen ours, reference;
  // A frame that already holds values above 15 shows how scrolls carry them.
  for (auto& b : ours.frame) b = static_cast<uint8_t>(random());
  reference.frame = ours.frame;
  for (size_t i = 0; i < stream.size(); ++i) {
    uint8_t flag = 9;
    const NativeStatus status =
        kolo_cdg_apply_packet(stream[i].data(), 24, ours.frame.data(), kFrameSize, ours.palette.data(), 48,
                              ours.scratch.data(), kFrameSize, &flag);
    ASSERT_EQ(status.kind, 0u);
    ASSERT_EQ(flag, reference_apply(stream[i], reference)) << name << " packet " << i;
    ASSERT_TRUE(ours.frame == reference.frame) << name << " packet " << i << " instruction " << (stream[i][1] & 0x3F);
    ASSERT_TRUE(ours.palette == reference.palette) << name << " packet " << i;
    ASSERT_TRUE(ours.scratch == reference.scratch) << name << " packet " << i;
  }
}

TEST(CdgPacketReference, RandomStreams) {
  std::mt19937 random(83);
  for (int run = 0; run < 4; ++run) expect_same_replay(random_stream(1500, random), random, "random");
}

TEST(CdgPacketReference, SongShapedStreams) {
  std::mt19937 random(1983);
  for (int run = 0; run < 2; ++run) expect_same_replay(song_stream(3000, random), random, "song");
}

// Every tile address and every scroll direction pair, each on a fresh pattern.
TEST(CdgPacketReference, EveryTileAddressAndScroll) {
  std::mt19937 random(7);
  std::vector<Packet> stream;
  for (uint8_t instruction : {6, 38}) {
    for (int row = 0; row < 32; ++row) {
      for (int column = 0; column < 64; ++column) {
        Packet p = graphics(instruction, random);
        p[6] = static_cast<uint8_t>(row | (random() & 0xE0));
        p[7] = static_cast<uint8_t>(column | (random() & 0xC0));
        stream.push_back(p);
      }
    }
  }
  for (uint8_t instruction : {20, 24}) {
    for (int h = 0; h < 4; ++h) {
      for (int v = 0; v < 4; ++v) {
        Packet p = graphics(instruction, random);
        p[5] = static_cast<uint8_t>((p[5] & 0xCF) | h << 4);
        p[6] = static_cast<uint8_t>((p[6] & 0xCF) | v << 4);
        stream.push_back(p);
      }
    }
  }
  expect_same_replay(stream, random, "addresses");
}

}  // namespace
