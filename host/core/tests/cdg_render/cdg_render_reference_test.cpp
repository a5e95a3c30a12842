// The renderer against a pixel-by-pixel reference of its rules: after every
// step of playback (forward and back) the RGBA frame, the ink count and the
// frame serial must agree.
#include "cdg/cdg_packet.h"
#include "cdg_render/cdg_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

using kolo::core::CdgRenderer;
using Packet = std::array<uint8_t, 24>;

// Replays from the start for every step and converts one pixel at a time.
struct ReferenceRenderer {
  std::vector<uint8_t> packets;
  std::vector<uint8_t> screen = std::vector<uint8_t>(CdgRenderer::kScreenBytes);
  std::vector<uint8_t> scratch = std::vector<uint8_t>(CdgRenderer::kScreenBytes);
  std::array<uint8_t, 48> palette{};
  size_t applied = 0;
  std::vector<uint8_t> rgba = std::vector<uint8_t>(CdgRenderer::kRgbaBytes, 0);
  uint64_t serial = 0, ink = 0;

  void render() {
    std::array<uint64_t, 16> histogram{};
    bool changed = false;
    for (size_t i = 0; i < screen.size(); ++i) {
      const uint8_t index = screen[i] & 0xF;
      ++histogram[index];
      const uint8_t colour[4] = {palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2], 255};
      for (size_t c = 0; c < 4; ++c) {
        changed = changed || rgba[i * 4 + c] != colour[c];
        rgba[i * 4 + c] = colour[c];
      }
    }
    uint64_t most = 0;
    for (size_t c = 0; c < 16; ++c) {
      uint64_t same = 0;
      for (size_t d = 0; d < 16; ++d)
        if (std::equal(&palette[c * 3], &palette[c * 3 + 3], &palette[d * 3])) same += histogram[d];
      most = std::max(most, same);
    }
    ink = screen.size() - most;
    if (changed) ++serial;
  }

  // The screen after `count` packets from the reset state; going back
  // replays from the start.
  void show(size_t count) {
    if (count < applied) {
      std::fill(screen.begin(), screen.end(), 0);
      palette.fill(0);
      std::fill_n(palette.begin() + 45, 3, 255);
      applied = 0;
    }
    for (; applied < count; ++applied) {
      kolo::cdg::apply_packet(std::span<const uint8_t, 24>(packets.data() + applied * 24, 24),
                              std::span<uint8_t, CdgRenderer::kScreenBytes>(screen),
                              std::span<uint8_t, 48>(palette),
                              std::span<uint8_t, CdgRenderer::kScreenBytes>(scratch));
    }
    render();
  }
};

Packet packet(uint8_t instruction, std::mt19937& random) {
  Packet p{};
  for (auto& b : p) b = static_cast<uint8_t>(random());
  p[0] = 9;
  p[1] = instruction;
  return p;
}

// Tiles, XOR tiles, scrolls, presets, and colour tables in which several
// entries share one colour (so the ink count groups them).
std::vector<uint8_t> stream(size_t count, std::mt19937& random) {
  std::vector<uint8_t> bytes;
  while (bytes.size() < count * 24) {
    const auto pick = random() % 100;
    Packet p;
    if (pick < 55) {
      p = packet(6, random);
      p[6] %= 19, p[7] %= 51;
    } else if (pick < 74) {
      p = packet(38, random);
    } else if (pick < 80) {
      // One pixel flipped: a change in either half of a pixel pair alone.
      p = packet(38, random);
      p[4] = 0;
      std::fill(p.begin() + 8, p.begin() + 20, 0);
      p[8 + random() % 12] = static_cast<uint8_t>(1 << (random() % 6));
    } else if (pick < 86) {
      p = packet(random() % 2 ? 20 : 24, random);
    } else if (pick < 96) {
      p = packet(random() % 2 ? 30 : 31, random);
      for (size_t k = 4; k < 20; k += 2) {
        if (random() % 3 == 0) p[k] = 0x3F, p[k + 1] = 0x3F;  // white, as entry 15 starts
        else if (random() % 2 == 0) p[k] = 0, p[k + 1] = 0;
      }
    } else {
      p = packet(static_cast<uint8_t>(random() % 3), random);  // presets and an ignored instruction
    }
    bytes.insert(bytes.end(), p.begin(), p.end());
  }
  return bytes;
}

// The frame serial moves exactly when the picture changed since the last
// step, whether or not anything was drawn in between.
void expect_same(const CdgRenderer& renderer, const ReferenceRenderer& reference, double seconds) {
  ASSERT_TRUE(std::equal(renderer.pixels().begin(), renderer.pixels().end(), reference.rgba.begin()))
      << "at " << seconds << " s";
  ASSERT_EQ(renderer.inkPixels(), reference.ink) << "at " << seconds << " s";
  ASSERT_EQ(renderer.frameSerial(), reference.serial) << "at " << seconds << " s";
}

TEST(CdgRenderReference, PlaybackForwardAndBack) {
  std::mt19937 random(83);
  constexpr size_t kPackets = 6000;
  const std::vector<uint8_t> bytes = stream(kPackets, random);
  CdgRenderer renderer;
  ASSERT_TRUE(renderer.loadData(bytes));
  ReferenceRenderer reference;
  reference.packets = bytes;
  std::fill_n(reference.palette.begin() + 45, 3, 255);
  reference.render();  // the reset screen that loading shows
  ASSERT_EQ(renderer.frameSerial(), reference.serial);

  // Steps of one to 24 packets, then jumps back across checkpoints and
  // past the end.
  std::vector<double> times;
  for (double t = 0; t < kPackets / 300.0; t += static_cast<double>(random() % 24 + 1) / 300.0) times.push_back(t);
  for (double t : {19.0, 3.0, 12.5, 0.0, 0.0, 7.25, 20.5}) times.push_back(t);
  for (double t : times) {
    ASSERT_TRUE(renderer.renderTo(t));
    reference.show(std::min(kPackets, static_cast<size_t>(t * 300) + 1));
    ASSERT_NO_FATAL_FAILURE(expect_same(renderer, reference, t));
  }
}

}  // namespace
