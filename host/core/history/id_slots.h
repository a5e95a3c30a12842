// A small open-addressing map from ids (0 and up) to 32-bit values, for the
// history's id and link maps of long lists.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kolo::core {

class IdSlots {
 public:
  explicit IdSlots(size_t expected) {
    size_t capacity = 16;
    while (capacity < expected * 2) capacity *= 2;
    keys_.assign(capacity, kEmpty);
    values_.resize(capacity);
  }

  // False when the id is already a live key; a removed key is revived.
  bool insert(int32_t id, uint32_t value) {
    if (id == kEmpty) return false;
    size_t slot = locate(id);
    if (keys_[slot] == id && values_[slot] != kRemoved) return false;
    if (keys_[slot] == kEmpty) {
      if ((used_ + 1) * 2 > keys_.size()) {
        grow();
        slot = locate(id);
      }
      ++used_;
    }
    keys_[slot] = id;
    values_[slot] = value;
    ++size_;
    return true;
  }

  const uint32_t* find(int32_t id) const {
    if (id == kEmpty) return nullptr;
    const size_t slot = locate(id);
    return keys_[slot] == id && values_[slot] != kRemoved ? &values_[slot] : nullptr;
  }
  uint32_t* find(int32_t id) {
    return const_cast<uint32_t*>(std::as_const(*this).find(id));
  }

  bool erase(int32_t id) {
    uint32_t* value = find(id);
    if (value == nullptr) return false;
    *value = kRemoved;
    --size_;
    return true;
  }

  size_t size() const { return size_; }

  static constexpr uint32_t kRemoved = std::numeric_limits<uint32_t>::max();

 private:
  static constexpr int32_t kEmpty = std::numeric_limits<int32_t>::min();

  size_t locate(int32_t id) const {
    const size_t mask = keys_.size() - 1;
    size_t slot = (static_cast<uint32_t>(id) * 0x9E3779B9u) & mask;
    while (keys_[slot] != kEmpty && keys_[slot] != id) slot = (slot + 1) & mask;
    return slot;
  }

  void grow() {
    std::vector<int32_t> keys = std::move(keys_);
    std::vector<uint32_t> values = std::move(values_);
    keys_.assign(keys.size() * 2, kEmpty);
    values_.assign(keys_.size(), 0);
    used_ = size_ = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != kEmpty && values[i] != kRemoved) insert(keys[i], values[i]);
    }
  }

  std::vector<int32_t> keys_;
  std::vector<uint32_t> values_;
  size_t used_ = 0;  // slots holding a key, removed ones included
  size_t size_ = 0;  // live keys
};

}  // namespace kolo::core
