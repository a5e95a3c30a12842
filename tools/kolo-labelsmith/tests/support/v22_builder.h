// Hand-built ID3v2.2 frames and tags: three-letter identifiers, 24-bit sizes.
#pragma once

#include "support/id3_builder.h"

namespace kolo::testing {

inline ByteVec v22_frame(std::string_view id, const ByteVec& payload) {
  const auto n = static_cast<uint32_t>(payload.size());
  return text_bytes(id) + ByteVec{uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)} + payload;
}

inline ByteVec v22_tag(const ByteVec& body) {
  return ByteVec{'I', 'D', '3', 2, 0, 0} + size_bytes(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace kolo::testing
