// The stored bytes of one ID3 frame: a read-only slice of a buffer that the
// frames of one parsed tag share, so a tag's bytes are copied at most once
// however many frames it holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace kolo::lib {

class FrameBytes {
 public:
  using value_type = uint8_t;
  using const_iterator = const uint8_t*;

  FrameBytes() = default;
  // Takes over the bytes of a frame built elsewhere (editors assign them directly).
  FrameBytes(std::vector<uint8_t> bytes) : size_(bytes.size()) {
    buffer_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    data_ = buffer_->data();
  }
  // `size` bytes from `offset` of a shared buffer, which the slice keeps alive.
  FrameBytes(std::shared_ptr<const std::vector<uint8_t>> buffer, size_t offset, size_t size)
      : buffer_(std::move(buffer)), data_(buffer_->data() + offset), size_(size) {}

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }
  uint8_t operator[](size_t i) const { return data_[i]; }
  // A copy, for code that keeps frames as plain byte vectors.
  operator std::vector<uint8_t>() const { return {begin(), end()}; }

  friend bool operator==(const FrameBytes& a, const FrameBytes& b) { return std::ranges::equal(a, b); }
  friend bool operator==(const FrameBytes& a, const std::vector<uint8_t>& b) { return std::ranges::equal(a, b); }

 private:
  std::shared_ptr<const std::vector<uint8_t>> buffer_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace kolo::lib
