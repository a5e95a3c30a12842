#include "index/keymap/crc32c.h"
#include "index/keymap/key_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace kolo::index {
namespace {

std::vector<uint8_t> build(const std::map<std::string, uint64_t>& keys) {
  KeyMapBuilder builder;
  for (const auto& [key, value] : keys) EXPECT_TRUE(builder.add(key, value)) << key;
  auto image = builder.finish();
  EXPECT_TRUE(image) << image.error();
  return *image;
}

KeyMap load(std::vector<uint8_t> bytes) {
  auto map = KeyMap::load(std::move(bytes));
  EXPECT_TRUE(map) << map.error();
  return std::move(*map);
}

std::optional<uint64_t> lookup(const KeyMap& map, std::string_view key) {
  auto value = map.get(key);
  EXPECT_TRUE(value) << value.error();
  return *value;
}

TEST(KeyMap, Crc32cCheckValue) {
  const std::string text = "123456789";
  EXPECT_EQ(crc32c({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xE3069283u);
}

TEST(KeyMap, TwoKeysByteForByte) {
  // Root: one transition 'a' to the node before it; that node: two
  // transitions, 'c' carrying output 1, both to the empty final node.
  const std::vector<uint8_t> nodes = {
      0x01, 0x00,  // outputs of 'c' and 'b'
      0x00, 0x00,  // target deltas: both the empty final node
      0x63, 0x62,  // inputs 'c', 'b'
      0x11, 0x02,  // pack sizes 1 and 1; two transitions
      0xC5,        // root: next node over 'a' (common input 5)
  };
  std::vector<uint8_t> expected(16, 0);
  expected[0] = 3;
  expected.insert(expected.end(), nodes.begin(), nodes.end());
  const uint8_t footer[16] = {2, 0, 0, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0};
  expected.insert(expected.end(), footer, footer + 16);
  const uint32_t crc = masked_crc32c(expected);
  for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(crc >> (8 * i)));

  const auto image = build({{"ab", 0}, {"ac", 1}});
  EXPECT_EQ(image, expected);
  const KeyMap map = load(image);
  EXPECT_EQ(lookup(map, "ab"), 0u);
  EXPECT_EQ(lookup(map, "ac"), 1u);
  EXPECT_EQ(lookup(map, "a"), std::nullopt);
  EXPECT_EQ(lookup(map, "abc"), std::nullopt);
}

TEST(KeyMap, EmptyMapHasRootAndNoKeys) {
  const KeyMap map = load(build({}));
  EXPECT_EQ(map.key_count(), 0u);
  EXPECT_NE(map.root(), 0u);
  EXPECT_EQ(lookup(map, ""), std::nullopt);
  EXPECT_EQ(lookup(map, "a"), std::nullopt);
}

TEST(KeyMap, WideNodesCarryIndexAndCountByte) {
  // A root with n single-byte keys: 32 vs 33 decides the input index, 63 vs
  // 64 the count byte. Outputs are 0..n-1, packed in one byte each.
  auto root_size = [](int n) {
    std::map<std::string, uint64_t> keys;
    for (int i = 0; i < n; ++i) keys[std::string(1, static_cast<char>(0x80 + i))] = i;
    const auto image = build(keys);
    const KeyMap map = load(image);
    for (const auto& [key, value] : keys) EXPECT_EQ(lookup(map, key), value);
    return image.size() - 16 - 20;
  };
  const auto fields = [](int n) { return static_cast<size_t>(n) * 3 + 1 + 1; };
  EXPECT_EQ(root_size(32), fields(32));
  EXPECT_EQ(root_size(33), fields(33) + 256);
  EXPECT_EQ(root_size(63), fields(63) + 256);
  EXPECT_EQ(root_size(64), fields(64) + 256 + 1);
}

TEST(KeyMap, RoundTripsManyKeysWithSharedPrefixesAndSuffixes) {
  std::mt19937 random(7);
  std::map<std::string, uint64_t> keys;
  const std::string alphabet = "abcde xyz019";
  while (keys.size() < 3000) {
    std::string key(1 + random() % 12, ' ');
    for (auto& c : key) c = alphabet[random() % alphabet.size()];
    keys[key] = 0;
  }
  uint64_t number = 0;
  for (auto& [key, value] : keys) value = (number++) * 1000003 % 70000;  // not monotonic
  const KeyMap map = load(build(keys));
  EXPECT_EQ(map.key_count(), keys.size());
  for (const auto& [key, value] : keys) {
    EXPECT_EQ(lookup(map, key), value) << key;
    EXPECT_EQ(lookup(map, key + "q"), std::nullopt);
  }
}

TEST(KeyMap, BuilderRefusesRepeatedOrDescendingKeys) {
  KeyMapBuilder builder;
  ASSERT_TRUE(builder.add("b", 0));
  EXPECT_FALSE(builder.add("b", 1));
  EXPECT_FALSE(builder.add("a", 1));
}

TEST(KeyMap, LoaderChecksHeaderButNotChecksum) {
  auto image = build({{"ab", 0}, {"ac", 1}});
  auto altered = image;
  altered.back() ^= 0xFF;
  EXPECT_EQ(lookup(load(altered), "ac"), 1u);

  EXPECT_FALSE(KeyMap::load(std::vector<uint8_t>(35, 0)));
  auto version = image;
  version[0] = 4;
  EXPECT_FALSE(KeyMap::load(version));
  auto root = image;
  root[root.size() - 12] = 0;  // root address 0 in a file longer than 36 bytes
  EXPECT_FALSE(KeyMap::load(root));
}

// The sanitizers catch a read outside the image; a node that cannot be
// decoded is refused with the one message, by the load or by the lookup.
TEST(KeyMap, CorruptNodesAreReportedNotReadOutsideTheImage) {
  auto image = build({{"abc", 5}, {"abd", 6}, {"xyz", 7}});
  size_t refused_loads = 0;
  size_t refused_lookups = 0;
  for (size_t at = 16; at + 20 < image.size(); ++at) {
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0x3F}, uint8_t{0x7F}, uint8_t{0xFF}}) {
      auto copy = image;
      copy[at] = value;
      auto map = KeyMap::load(copy);
      if (!map) {
        EXPECT_EQ(map.error(), "malformed index key map") << "byte " << at << " = " << int{value};
        ++refused_loads;
        continue;
      }
      for (const char* key : {"abc", "abd", "xyz", "ab"}) {
        const auto found = map->get(key);
        if (found) continue;
        EXPECT_EQ(found.error(), "malformed index key map") << "byte " << at << " = " << int{value} << ", " << key;
        ++refused_lookups;
      }
    }
  }
  EXPECT_GT(refused_loads + refused_lookups, 0u);
}

}  // namespace
}  // namespace kolo::index
