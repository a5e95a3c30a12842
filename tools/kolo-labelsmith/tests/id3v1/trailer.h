// Hand-built ID3v1 trailers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kolo::testing {

// "TAG", zeros everywhere else and the given genre byte; put() fills spans.
struct Trailer {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(128, 0);

  explicit Trailer(uint8_t genre = 255) {
    bytes[0] = 'T';
    bytes[1] = 'A';
    bytes[2] = 'G';
    bytes[127] = genre;
  }
  Trailer& put(size_t offset, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + i] = static_cast<uint8_t>(text[i]);
    return *this;
  }
  Trailer& at(size_t offset, uint8_t byte) {
    bytes[offset] = byte;
    return *this;
  }
};

}  // namespace kolo::testing
