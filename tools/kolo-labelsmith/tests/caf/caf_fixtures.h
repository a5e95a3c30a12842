// Hand-built CAF files: the file header, then chosen chunks.
#pragma once

#include "support/byte_fields.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kolo::testing {

inline ByteVec caf_chunk(std::string_view type, const ByteVec& body) {
  return text_bytes(type) + be_bytes(body.size(), 8) + body;
}

inline ByteVec desc_chunk(double rate = 8000, uint32_t channels = 1, uint32_t bytes_per_packet = 2,
                          uint32_t frames_per_packet = 1) {
  uint64_t bits;
  std::memcpy(&bits, &rate, 8);
  return caf_chunk("desc", be_bytes(bits, 8) + text_bytes("lpcm") + be_bytes(0, 4) + be_bytes(bytes_per_packet, 4) +
                               be_bytes(frames_per_packet, 4) + be_bytes(channels, 4) + be_bytes(16, 4));
}

inline ByteVec data_chunk(size_t n = 4) { return caf_chunk("data", ByteVec(n, 0x42)); }

inline ByteVec info_chunk(const std::vector<std::pair<std::string, std::string>>& entries, const ByteVec& tail = {}) {
  ByteVec body = be_bytes(entries.size(), 4);
  for (const auto& [k, v] : entries) body = body + text_bytes(k) + ByteVec{0} + text_bytes(v) + ByteVec{0};
  return caf_chunk("info", body + tail);
}

inline ByteVec caf_file(const ByteVec& chunks, uint16_t flags = 0, uint16_t version = 1) {
  return text_bytes("caff") + be_bytes(version, 2) + be_bytes(flags, 2) + chunks;
}

}  // namespace kolo::testing
