// A small open-addressing map from ids (0 and up) to 32-bit values, for the
// id and link maps of long lists.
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
    slots_.assign(capacity, Slot{});
  }

  // False when the id is already a live key; a removed key is revived.
  bool insert(int32_t id, uint32_t value) {
    if (id == kEmpty) return false;
    size_t index = locate(id);
    if (slots_[index].key == id && slots_[index].value != kRemoved) return false;
    if (slots_[index].key == kEmpty) {
      if ((used_ + 1) * 2 > slots_.size()) {
        grow();
        index = locate(id);
      }
      ++used_;
    }
    slots_[index] = Slot{id, value};
    ++size_;
    return true;
  }

  const uint32_t* find(int32_t id) const {
    if (id == kEmpty) return nullptr;
    const Slot& slot = slots_[locate(id)];
    return slot.key == id && slot.value != kRemoved ? &slot.value : nullptr;
  }
  uint32_t* find(int32_t id) { return const_cast<uint32_t*>(std::as_const(*this).find(id)); }

  bool erase(int32_t id) {
    uint32_t* value = find(id);
    if (value == nullptr) return false;
    *value = kRemoved;
    --size_;
    return true;
  }

  size_t size() const { return size_; }

 private:
  static constexpr int32_t kEmpty = std::numeric_limits<int32_t>::min();
  static constexpr uint32_t kRemoved = std::numeric_limits<uint32_t>::max();

  struct Slot {
    int32_t key = kEmpty;
    uint32_t value = 0;
  };

  size_t locate(int32_t id) const {
    const size_t mask = slots_.size() - 1;
    size_t index = (static_cast<uint32_t>(id) * 0x9E3779B9u) & mask;
    while (slots_[index].key != kEmpty && slots_[index].key != id) index = (index + 1) & mask;
    return index;
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    used_ = size_ = 0;
    for (const Slot& slot : old) {
      if (slot.key != kEmpty && slot.value != kRemoved) insert(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;  // slots holding a key, removed ones included
  size_t size_ = 0;  // live keys
};

}  // namespace kolo::core
