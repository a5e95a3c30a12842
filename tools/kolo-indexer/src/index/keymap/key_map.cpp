#include "index/keymap/key_map.h"

#include "index/admission.h"
#include "index/keymap/crc32c.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kolo::index {

namespace {

constexpr uint64_t kHeaderSize = 16;
constexpr size_t kBuckets = 10000;
constexpr size_t kBucketSize = 2;

constexpr std::array<uint8_t, 256> make_common_index() {
  std::array<uint8_t, 256> index{};
  for (size_t k = 0; k < kCommonInputs.size(); ++k) {
    index[static_cast<uint8_t>(kCommonInputs[k])] = static_cast<uint8_t>(k + 1);
  }
  return index;
}
constexpr auto kCommonIndex = make_common_index();

unsigned pack_size(uint64_t value) {
  unsigned n = 1;
  while (n < 8 && value >= (uint64_t{1} << (8 * n))) ++n;
  return n;
}

uint64_t read_packed(const uint8_t* p, unsigned size) {
  uint64_t v = 0;
  for (unsigned i = 0; i < size; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

// Targets and outputs are read on every step of a search.
inline uint64_t read_small(const uint8_t* p, unsigned size) {
  if (size == 1) return p[0];
  if (size == 2) return p[0] | uint64_t{p[1]} << 8;
  return read_packed(p, size);
}

uint64_t read_word(std::span<const uint8_t> bytes, size_t at) {
  return read_packed(bytes.data() + at, 8);
}

uint64_t node_hash(uint64_t final_output, bool final, const auto& trans) {
  uint64_t h = 0xcbf29ce484222325ull ^ (final ? 1 : 0) ^ (final_output * 0x9E3779B97F4A7C15ull);
  for (const auto& t : trans) {
    h = (h ^ t.input) * 0x100000001b3ull;
    h = (h ^ t.output) * 0x100000001b3ull;
    h = (h ^ t.target) * 0x100000001b3ull;
  }
  return h;
}

}  // namespace

Error malformed_key_map() { return Error{"malformed index key map"}; }

// ---------------------------------------------------------------- builder

KeyMapBuilder::KeyMapBuilder() : cache_(kBuckets * kBucketSize) {
  image_.resize(kHeaderSize, 0);
  image_[0] = 3;  // format version 3, map type 0
  push();
}

KeyMapBuilder::Unfinished& KeyMapBuilder::push() {
  if (live_ == stack_.size()) stack_.emplace_back();
  Unfinished& u = stack_[live_++];
  u.node.final = false;
  u.node.final_output = 0;
  u.node.trans.clear();  // keeps its storage for the next key
  u.has_last = false;
  u.last_input = 0;
  u.last_output = 0;
  return u;
}

Done KeyMapBuilder::put(std::span<const uint8_t> bytes) {
  if (bytes.size() > kKeyMapLimit - image_.size()) return admission_exceeded();
  image_.insert(image_.end(), bytes.begin(), bytes.end());
  return done();
}

Done KeyMapBuilder::put_packed(uint64_t value, unsigned size) {
  uint8_t buf[8];
  for (unsigned i = 0; i < size; ++i) buf[i] = static_cast<uint8_t>(value >> (8 * i));
  return put({buf, size});
}

void KeyMapBuilder::add_output_prefix(Unfinished& u, uint64_t prefix) {
  if (u.node.final) u.node.final_output += prefix;
  for (auto& t : u.node.trans) t.output += prefix;
  if (u.has_last) u.last_output += prefix;
}

Done KeyMapBuilder::add(std::string_view key_text, uint64_t value) {
  const auto* key = reinterpret_cast<const uint8_t*>(key_text.data());
  const size_t len = key_text.size();
  if (has_previous_ &&
      !std::lexicographical_compare(previous_.begin(), previous_.end(), key, key + len)) {
    return Error{"index key map keys must be added in strictly ascending order"};
  }
  ++count_;
  if (len == 0) {
    stack_[0].node.final = true;
    stack_[0].node.final_output = value;
  } else {
    // Shared prefix: keep the smaller output on each open transition and push
    // the rest down one node.
    size_t prefix = 0;
    while (prefix < len && prefix + 1 < live_ && stack_[prefix].has_last &&
           stack_[prefix].last_input == key[prefix]) {
      Unfinished& u = stack_[prefix];
      const uint64_t common = std::min(u.last_output, value);
      const uint64_t rest = u.last_output - common;
      value -= common;
      u.last_output = common;
      if (rest != 0) add_output_prefix(stack_[prefix + 1], rest);
      ++prefix;
    }
    KOLO_TRY(compile_from(prefix));
    Unfinished& top = stack_[live_ - 1];
    top.has_last = true;
    top.last_input = key[prefix];
    top.last_output = value;
    for (size_t i = prefix + 1; i < len; ++i) {
      Unfinished& u = push();
      u.has_last = true;
      u.last_input = key[i];
    }
    push().node.final = true;
  }
  previous_.assign(key, key + len);
  has_previous_ = true;
  return done();
}

Done KeyMapBuilder::compile_from(size_t depth) {
  // Freeze every node deeper than `depth`, deepest first.
  bool have_address = false;
  uint64_t address = 0;
  while (depth + 1 < live_) {
    Unfinished& u = stack_[live_ - 1];
    if (have_address && u.has_last) {
      u.node.trans.push_back({u.last_input, u.last_output, address});
      u.has_last = false;
    }
    auto compiled = compile(u.node);
    KOLO_TRY(compiled);
    --live_;
    address = *compiled;
    have_address = true;
  }
  if (have_address) {
    Unfinished& top = stack_[live_ - 1];
    top.node.trans.push_back({top.last_input, top.last_output, address});
    top.has_last = false;
  }
  return done();
}

Result<uint64_t> KeyMapBuilder::compile(const Node& node) {
  if (node.final && node.trans.empty() && node.final_output == 0) return uint64_t{0};
  const uint64_t hash = node_hash(node.final_output, node.final, node.trans);
  Cached* bucket = &cache_[static_cast<size_t>(hash % kBuckets) * kBucketSize];
  for (size_t i = 0; i < kBucketSize; ++i) {
    // The whole hash first: most entries differ and their transitions stay unread.
    if (bucket[i].used && bucket[i].hash == hash && bucket[i].node == node) {
      std::rotate(bucket, bucket + i, bucket + i + 1);
      return bucket[0].address;
    }
  }
  auto address = write_node(node);
  KOLO_TRY(address);
  // The oldest entry makes room at the front; assigning reuses its storage.
  std::rotate(bucket, bucket + kBucketSize - 1, bucket + kBucketSize);
  bucket[0].node = node;
  bucket[0].hash = hash;
  bucket[0].address = *address;
  bucket[0].used = true;
  return address;
}

Result<uint64_t> KeyMapBuilder::write_node(const Node& node) {
  const uint64_t start = image_.size();
  const size_t n = node.trans.size();
  if (!node.final && n == 1) {
    const Trans& t = node.trans[0];
    const uint8_t index = kCommonIndex[t.input];
    if (t.output == 0 && wrote_node_ && t.target == start - 1) {
      if (index == 0) KOLO_TRY(put(std::span(&t.input, 1)));
      const uint8_t state = static_cast<uint8_t>(0xC0 | index);
      KOLO_TRY(put(std::span(&state, 1)));
    } else {
      const unsigned o = t.output == 0 ? 0 : pack_size(t.output);
      const uint64_t delta = t.target == 0 ? 0 : start - t.target;
      const unsigned ts = pack_size(delta);
      if (o) KOLO_TRY(put_packed(t.output, o));
      KOLO_TRY(put_packed(delta, ts));
      const uint8_t sizes = static_cast<uint8_t>(ts << 4 | o);
      KOLO_TRY(put(std::span(&sizes, 1)));
      if (index == 0) KOLO_TRY(put(std::span(&t.input, 1)));
      const uint8_t state = static_cast<uint8_t>(0x80 | index);
      KOLO_TRY(put(std::span(&state, 1)));
    }
  } else {
    unsigned o = 0;
    bool any_output = node.final && node.final_output != 0;
    for (const auto& t : node.trans) any_output |= t.output != 0;
    if (any_output) {
      o = node.final ? pack_size(node.final_output) : 1;
      for (const auto& t : node.trans) o = std::max(o, pack_size(t.output));
    }
    unsigned ts = 0;
    for (const auto& t : node.trans) {
      ts = std::max(ts, pack_size(t.target == 0 ? 0 : start - t.target));
    }
    if (node.final && o) KOLO_TRY(put_packed(node.final_output, o));
    if (o) {
      for (size_t i = n; i-- > 0;) KOLO_TRY(put_packed(node.trans[i].output, o));
    }
    for (size_t i = n; i-- > 0;) {
      const auto& t = node.trans[i];
      KOLO_TRY(put_packed(t.target == 0 ? 0 : start - t.target, ts));
    }
    for (size_t i = n; i-- > 0;) KOLO_TRY(put(std::span(&node.trans[i].input, 1)));
    if (n > 32) {
      std::array<uint8_t, 256> index;
      index.fill(255);
      for (size_t i = 0; i < n; ++i) index[node.trans[i].input] = static_cast<uint8_t>(i);
      KOLO_TRY(put(index));
    }
    const uint8_t sizes = static_cast<uint8_t>(ts << 4 | o);
    KOLO_TRY(put(std::span(&sizes, 1)));
    if (n == 0 || n > 63) {
      const uint8_t count = n == 256 ? 1 : static_cast<uint8_t>(n);
      KOLO_TRY(put(std::span(&count, 1)));
    }
    const uint8_t state =
        static_cast<uint8_t>((node.final ? 0x40 : 0) | (n >= 1 && n <= 63 ? n : 0));
    KOLO_TRY(put(std::span(&state, 1)));
  }
  wrote_node_ = true;
  return uint64_t{image_.size() - 1};
}

Result<std::vector<uint8_t>> KeyMapBuilder::finish() {
  KOLO_TRY(compile_from(0));
  auto root = compile(stack_[0].node);
  KOLO_TRY(root);
  stack_.clear();
  live_ = 0;
  KOLO_TRY(put_packed(count_, 8));
  KOLO_TRY(put_packed(*root, 8));
  KOLO_TRY(put_packed(masked_crc32c(image_), 4));
  return std::move(image_);
}

// ---------------------------------------------------------------- reader

uint64_t KeyMapNode::output(uint32_t i) const {
  if (!many) return one_output;
  return output_size ? read_small(data + outputs_start + uint64_t{count - 1 - i} * output_size,
                                  output_size)
                     : 0;
}

std::optional<uint64_t> KeyMapNode::target(uint32_t i) const {
  if (!many) return one_target;
  const uint64_t delta =
      read_small(data + deltas_start + uint64_t{count - 1 - i} * delta_size, delta_size);
  if (delta == 0) return uint64_t{0};
  if (delta > start) return std::nullopt;
  return start - delta;
}

std::optional<uint32_t> KeyMapNode::find(uint8_t byte) const {
  if (!many) {
    if (count == 1 && one_input == byte) return 0u;
    return std::nullopt;
  }
  if (has_index) {
    const uint32_t i = data[index_start + byte];
    if (i >= count) return std::nullopt;
    return i;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (input(i) == byte) return i;
  }
  return std::nullopt;
}

Result<KeyMap> KeyMap::load(std::vector<uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  return load(std::span<const uint8_t>(*owned), owned);
}

Result<KeyMap> KeyMap::load(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner) {
  if (bytes.size() < 36) return malformed_key_map();
  KeyMap map;
  map.version_ = read_word(bytes, 0);
  if (map.version_ < 1 || map.version_ > 3) return Error{"unsupported index key map version"};
  map.map_type_ = read_word(bytes, 8);
  const size_t footer = map.version_ == 3 ? 20 : 16;
  map.node_end_ = bytes.size() - footer;
  map.key_count_ = read_word(bytes, bytes.size() - footer);
  map.root_ = read_word(bytes, bytes.size() - footer + 8);
  if (map.root_ == 0 ? !(map.version_ == 3 && bytes.size() == 36)
                     : map.root_ < kHeaderSize || map.root_ >= map.node_end_) {
    return malformed_key_map();
  }
  map.image_ = bytes;
  map.owner_ = std::move(owner);
  return map;
}

Result<KeyMapNode> KeyMap::node(uint64_t address) const {
  KeyMapNode node;
  if (!decode(address, node)) return malformed_key_map();
  return node;
}

bool KeyMap::decode(uint64_t address, KeyMapNode& node) const {
  node = KeyMapNode{};
  node.data = image_.data();
  if (address == 0) {
    node.final = true;
    return true;
  }
  if (address < kHeaderSize || address >= node_end_) return false;
  const uint8_t* d = image_.data();
  const uint8_t state = d[address];
  const uint64_t low = kHeaderSize;  // no node reaches into the header
  auto room = [&](uint64_t end, uint64_t need) { return end >= low + need; };
  switch (state >> 6) {
    case 3:
    case 2: {
      const uint8_t index = state & 0x3F;
      uint64_t at = address;  // exclusive end of the fields still to read
      if (index == 0) {
        if (!room(at, 1)) return false;
        node.one_input = d[--at];
      } else {
        node.one_input = static_cast<uint8_t>(kCommonInputs[index - 1]);
      }
      node.count = 1;
      if ((state >> 6) == 3) {
        if (!room(at, 1)) return false;
        node.start = at;
        node.one_target = at - 1;
        return true;
      }
      if (!room(at, 1)) return false;
      const uint8_t sizes = d[--at];
      const unsigned ts = sizes >> 4, o = sizes & 0x0F;
      if (ts > 8 || o > 8 || !room(at, ts + o)) return false;
      at -= ts;
      const uint64_t delta = read_packed(d + at, ts);
      at -= o;
      node.one_output = read_packed(d + at, o);
      node.start = at;
      if (delta > at) return false;
      node.one_target = delta == 0 ? 0 : at - delta;
      return true;
    }
    default: {
      node.many = true;
      node.final = (state & 0x40) != 0;
      uint64_t at = address;
      uint32_t n = state & 0x3F;
      if (n == 0) {
        if (!room(at, 1)) return false;
        const uint8_t count = d[--at];
        n = count == 1 ? 256 : count;
      }
      node.count = n;
      if (!room(at, 1)) return false;
      const uint8_t sizes = d[--at];
      node.delta_size = sizes >> 4;
      node.output_size = sizes & 0x0F;
      if (node.delta_size > 8 || node.output_size > 8) return false;
      if (n > 32 && version_ >= 2) {
        if (!room(at, 256)) return false;
        at -= 256;
        node.has_index = true;
        node.index_start = at;
      }
      const uint64_t fields = uint64_t{n} * (1 + node.delta_size + node.output_size);
      const uint64_t final_size = node.final ? node.output_size : 0;
      if (!room(at, fields + final_size)) return false;
      node.inputs_end = at;
      node.deltas_start = at - n - uint64_t{n} * node.delta_size;
      node.outputs_start = node.deltas_start - uint64_t{n} * node.output_size;
      node.start = node.outputs_start - final_size;
      if (final_size) node.final_output = read_packed(d + node.start, node.output_size);
      return true;
    }
  }
}

Result<std::optional<uint64_t>> KeyMap::get(std::string_view key, Path& path) const {
  if (path.steps.empty()) path.steps.emplace_back(root_, 0);
  size_t shared = 0;
  while (shared < key.size() && shared < path.key.size() && key[shared] == path.key[shared]) ++shared;
  path.key.resize(shared);
  path.steps.resize(shared + 1);
  KeyMapNode current;
  for (size_t i = shared; i < key.size(); ++i) {
    auto [address, sum] = path.steps.back();
    if (!decode(address, current)) return malformed_key_map();
    auto t = current.find(static_cast<uint8_t>(key[i]));
    if (!t) return std::optional<uint64_t>();
    auto target = current.target(*t);
    if (!target) return malformed_key_map();
    path.key.push_back(key[i]);
    path.steps.emplace_back(*target, sum + current.output(*t));
  }
  if (!decode(path.steps.back().first, current)) return malformed_key_map();
  if (!current.final) return std::optional<uint64_t>();
  return std::optional<uint64_t>(path.steps.back().second + current.final_output);
}

Result<std::optional<uint64_t>> KeyMap::get(std::string_view key) const {
  Path path;
  return get(key, path);
}

}  // namespace kolo::index
