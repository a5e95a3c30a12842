// Fixed-width integer fields for hand-built container fixtures.
#pragma once

#include "support/id3_builder.h"

namespace kolo::testing {

inline ByteVec le_bytes(uint64_t v, size_t width) {
  ByteVec out;
  for (size_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

inline ByteVec be_bytes(uint64_t v, size_t width) {
  ByteVec out;
  for (size_t i = width; i-- > 0;) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}

}  // namespace kolo::testing
