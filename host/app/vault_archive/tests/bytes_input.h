#pragma once
// An archive held in memory, for the tests and the fuzzer.
#include <algorithm>
#include <cstring>
#include <string>

#include "vault_archive/vault_archive_reader.h"

namespace kolo::vault {

class BytesArchiveInput : public VaultArchiveInput {
 public:
  explicit BytesArchiveInput(std::string bytes) : bytes_(std::move(bytes)) {}
  bool rewind() override {
    position_ = 0;
    return true;
  }
  int64_t read(char* out, int64_t max) override {
    const size_t count = std::min<size_t>(static_cast<size_t>(max), bytes_.size() - position_);
    std::memcpy(out, bytes_.data() + position_, count);
    position_ += count;
    return static_cast<int64_t>(count);
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace kolo::vault
