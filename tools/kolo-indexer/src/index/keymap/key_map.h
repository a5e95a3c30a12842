// The finite-state key map file: sorted byte keys to 64-bit values, searched in place.
#pragma once

#include "index/result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kolo::index {

inline constexpr uint64_t kKeyMapLimit = 67108864;  // 64 MiB

// Input byte k-1 of this table is written as the common-input index k.
inline constexpr std::string_view kCommonInputs =
    "te/oasripcnw.hlm-du012g=:bf3y5&_4v9678k%?xCDASFIBEjPTzRNM+LOqHG";

// Builds the map image from keys added in strictly ascending byte order.
class KeyMapBuilder {
 public:
  KeyMapBuilder();
  Done add(std::string_view key, uint64_t value);
  Result<std::vector<uint8_t>> finish();

 private:
  struct Trans {
    uint8_t input;
    uint64_t output;
    uint64_t target;
    bool operator==(const Trans&) const = default;
  };
  struct Node {
    bool final = false;
    uint64_t final_output = 0;
    std::vector<Trans> trans;
    bool operator==(const Node&) const = default;
  };
  struct Unfinished {
    Node node;
    bool has_last = false;
    uint8_t last_input = 0;
    uint64_t last_output = 0;
  };
  struct Cached {
    Node node;
    uint64_t hash = 0;
    uint64_t address = 0;
    bool used = false;
  };

  // The next unfinished node, cleared; earlier entries keep their storage.
  Unfinished& push();
  Result<uint64_t> compile(const Node& node);
  Result<uint64_t> write_node(const Node& node);
  Done compile_from(size_t depth);
  Done put(std::span<const uint8_t> bytes);
  Done put_packed(uint64_t value, unsigned size);
  static void add_output_prefix(Unfinished& u, uint64_t prefix);

  std::vector<uint8_t> image_;
  std::vector<Unfinished> stack_;  // the first live_ entries are in use
  size_t live_ = 0;
  std::vector<uint8_t> previous_;
  bool has_previous_ = false;
  uint64_t count_ = 0;
  bool wrote_node_ = false;
  std::vector<Cached> cache_;  // 10000 buckets of 2, most recently used first
};

// One decoded node of a loaded map; every field lies inside the image.
struct KeyMapNode {
  bool final = false;
  uint64_t final_output = 0;
  uint32_t count = 0;  // number of transitions
  // One-transition kinds.
  uint8_t one_input = 0;
  uint64_t one_output = 0;
  uint64_t one_target = 0;
  // Many-transition layout.
  const uint8_t* data = nullptr;
  uint64_t start = 0, inputs_end = 0, deltas_start = 0, outputs_start = 0, index_start = 0;
  unsigned delta_size = 0, output_size = 0;
  bool many = false, has_index = false;

  uint8_t input(uint32_t i) const { return many ? data[inputs_end - 1 - i] : one_input; }
  uint64_t output(uint32_t i) const;
  // Target address, or nullopt when the stored delta points before the file.
  std::optional<uint64_t> target(uint32_t i) const;
  // Transition number for the byte, or nullopt.
  std::optional<uint32_t> find(uint8_t byte) const;
};

class KeyMap {
 public:
  static Result<KeyMap> load(std::vector<uint8_t> bytes);
  // The map read in place from bytes that `owner` keeps alive.
  static Result<KeyMap> load(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner);

  uint64_t version() const { return version_; }
  uint64_t map_type() const { return map_type_; }
  uint64_t key_count() const { return key_count_; }
  uint64_t root() const { return root_; }
  size_t size() const { return image_.size(); }

  Result<KeyMapNode> node(uint64_t address) const;
  // The same without a message: false for a node that does not decode.
  bool decode(uint64_t address, KeyMapNode& node) const;
  // The key's value, nullopt when absent, or the malformed-map failure.
  Result<std::optional<uint64_t>> get(std::string_view key) const;

  // Lookups of keys in ascending order resume from the node path of the
  // previous key, as far as the two keys share a prefix.
  struct Path {
    std::string key;                                   // bytes walked so far
    std::vector<std::pair<uint64_t, uint64_t>> steps;  // (address, sum) before each byte, and after the last
  };
  Result<std::optional<uint64_t>> get(std::string_view key, Path& path) const;

 private:
  std::span<const uint8_t> image_;
  std::shared_ptr<const void> owner_;
  uint64_t version_ = 0, map_type_ = 0, key_count_ = 0, root_ = 0, node_end_ = 0;
};

Error malformed_key_map();

}  // namespace kolo::index
