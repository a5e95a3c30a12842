#include "cdg_render/cdg_renderer.h"

#include "../media/temp_tree.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kolo::core::CdgRenderer;
using kolo::core::test::TempTree;

using Packet = std::array<uint8_t, 24>;

Packet packet(uint8_t instruction, std::initializer_list<uint8_t> data) {
  Packet p{};
  p[0] = 9;
  p[1] = instruction;
  size_t i = 4;
  for (uint8_t d : data) p[i++] = d;
  return p;
}

// Colour table low: colours 0..7 from 12-bit values packed in two 6-bit bytes.
Packet colours() {
  Packet p = packet(30, {});
  const uint16_t values[8] = {0x000, 0xF00, 0x0F0, 0x00F, 0xFF0, 0x0FF, 0xF0F, 0x888};
  for (size_t c = 0; c < 8; ++c) {
    p[4 + c * 2] = static_cast<uint8_t>((values[c] >> 6) & 0x3F);
    p[5 + c * 2] = static_cast<uint8_t>(values[c] & 0x3F);
  }
  return p;
}

// A fixed stream: colours, a preset, tiles in every colour and a scroll.
std::vector<uint8_t> stream(size_t packets) {
  std::vector<Packet> list = {colours(), packet(1, {2})};
  uint32_t seed = 99;
  while (list.size() < packets) {
    seed = seed * 1103515245u + 12345u;
    const auto r = static_cast<uint8_t>(seed >> 16);
    if (list.size() % 97 == 0) {
      list.push_back(packet(24, {0, static_cast<uint8_t>(r & 0x07), static_cast<uint8_t>((r >> 3) & 0x07)}));
    } else {
      Packet tile = packet(list.size() % 3 == 0 ? 38 : 6, {static_cast<uint8_t>(r & 7), static_cast<uint8_t>((r >> 3) & 7),
                                                          static_cast<uint8_t>(r % 18), static_cast<uint8_t>(r % 50)});
      for (size_t k = 8; k < 20; ++k) tile[k] = static_cast<uint8_t>((seed >> (k % 13)) & 0x3F);
      list.push_back(tile);
    }
  }
  std::vector<uint8_t> bytes;
  for (const Packet& p : list) bytes.insert(bytes.end(), p.begin(), p.end());
  return bytes;
}

uint64_t digest(std::span<const uint8_t> bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

TEST(CdgRenderer, LoadRefusals) {
  TempTree tree;
  CdgRenderer renderer;
  EXPECT_FALSE(renderer.renderTo(0));
  EXPECT_FALSE(renderer.load((tree.root() / "missing.cdg").string()));
  EXPECT_FALSE(renderer.load(tree.write("short.cdg", std::string(23, '\x09')).string()));
  EXPECT_FALSE(renderer.load(tree.write("empty.cdg", "").string()));
  EXPECT_FALSE(renderer.load(tree.fifo("pipe.cdg").string()));
  const auto good = tree.write("good.cdg", std::string(24 * 3, '\0'));
  EXPECT_FALSE(renderer.load(tree.link("link.cdg", good).string()));
  EXPECT_FALSE(renderer.load(tree.root().string()));
  EXPECT_TRUE(renderer.load(good.string()));
  EXPECT_EQ(renderer.packetCount(), 3u);
  EXPECT_TRUE(renderer.load(tree.write("odd.cdg", std::string(24 * 2 + 5, '\0')).string()));
  EXPECT_EQ(renderer.packetCount(), 2u);
}

TEST(CdgRenderer, ResetScreenIsBlackWithoutInk) {
  CdgRenderer renderer;
  ASSERT_TRUE(renderer.loadData(std::vector<uint8_t>(24 * 10, 0)));
  EXPECT_TRUE(renderer.renderTo(0));
  EXPECT_EQ(renderer.position(), 1u);
  EXPECT_EQ(renderer.inkPixels(), 0u);
  EXPECT_EQ(renderer.pixels()[0], 0);
  EXPECT_EQ(renderer.pixels()[3], 255);
  const uint64_t serial = renderer.frameSerial();
  EXPECT_TRUE(renderer.renderTo(0));
  EXPECT_EQ(renderer.frameSerial(), serial);
  EXPECT_TRUE(renderer.renderTo(1e9));
  EXPECT_EQ(renderer.position(), 10u);
  EXPECT_TRUE(renderer.renderTo(std::nan("")));
  EXPECT_EQ(renderer.position(), 1u);
}

TEST(CdgRenderer, FixedStreamMatchesItsDigest) {
  CdgRenderer renderer;
  ASSERT_TRUE(renderer.loadData(stream(3000)));
  ASSERT_TRUE(renderer.renderTo(5.0));
  EXPECT_EQ(digest(renderer.pixels()), 6879205624869270242ull);
  ASSERT_TRUE(renderer.renderTo(100.0));
  EXPECT_EQ(digest(renderer.pixels()), 18124659833343600719ull);
  EXPECT_GT(renderer.inkPixels(), 0u);
}

TEST(CdgRenderer, SeekingBackRestoresTheNearestCheckpoint) {
  CdgRenderer renderer;
  ASSERT_TRUE(renderer.loadData(stream(20000)));
  EXPECT_EQ(renderer.checkpointInterval(), 1500u);
  ASSERT_TRUE(renderer.prepareSeekCheckpoints({}));
  EXPECT_EQ(renderer.checkpointCount(), 13u);
  EXPECT_EQ(renderer.position(), 1u);
  ASSERT_TRUE(renderer.renderTo(60));
  const std::vector<uint8_t> at10 = [] {
    CdgRenderer fresh;
    fresh.loadData(stream(20000));
    fresh.renderTo(10);
    return std::vector<uint8_t>(fresh.pixels().begin(), fresh.pixels().end());
  }();
  ASSERT_TRUE(renderer.renderTo(10));
  EXPECT_EQ(renderer.position(), 3001u);
  EXPECT_EQ(std::vector<uint8_t>(renderer.pixels().begin(), renderer.pixels().end()), at10);
}

TEST(CdgRenderer, PreparationCanBeCancelled) {
  CdgRenderer renderer;
  ASSERT_TRUE(renderer.loadData(stream(20000)));
  int asked = 0;
  EXPECT_FALSE(renderer.prepareSeekCheckpoints([&] { return ++asked > 3; }));
  EXPECT_EQ(renderer.checkpointCount(), 3u);  // at 1500, 3000 and 4500
  EXPECT_EQ(renderer.position(), 0u);
  CdgRenderer big;
  ASSERT_TRUE(big.loadData(std::vector<uint8_t>(24 * 300000, 0)));
  EXPECT_EQ(big.checkpointInterval(), 2344u);
}

}  // namespace
