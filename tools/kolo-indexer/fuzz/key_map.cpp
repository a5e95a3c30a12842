// Loads arbitrary bytes as a key map and walks it as lookups and searches do.
#include "index/keymap/key_map.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kolo::index;
  auto map = KeyMap::load(std::vector<uint8_t>(data, data + size));
  if (!map) return 0;
  for (const char* key : {"", "a", "ab", "ac", "abc", "the beatles", "zz"}) (void)map->get(key);
  // Depth-first over reachable nodes, bounded so a shared-node DAG stays cheap.
  std::vector<std::pair<uint64_t, int>> stack{{map->root(), 0}};
  size_t visits = 0;
  while (!stack.empty() && visits++ < 20000) {
    auto [address, depth] = stack.back();
    stack.pop_back();
    auto node = map->node(address);
    if (!node || depth > 64) continue;
    for (uint32_t i = 0; i < node->count; ++i) {
      (void)node->input(i);
      (void)node->output(i);
      if (auto target = node->target(i)) stack.emplace_back(*target, depth + 1);
    }
    for (int b = 0; b < 256; b += 37) (void)node->find(static_cast<uint8_t>(b));
  }
  return 0;
}
