// Hand-built ID3v2 frames and tags for parse/write tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::testing {

using ByteVec = std::vector<uint8_t>;

inline ByteVec operator+(ByteVec a, const ByteVec& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline ByteVec text_bytes(std::string_view text) { return ByteVec(text.begin(), text.end()); }

inline ByteVec size_bytes(uint32_t size, unsigned version) {
  if (version == 4) {
    return {static_cast<uint8_t>((size >> 21) & 0x7F), static_cast<uint8_t>((size >> 14) & 0x7F),
            static_cast<uint8_t>((size >> 7) & 0x7F), static_cast<uint8_t>(size & 0x7F)};
  }
  return {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 8),
          static_cast<uint8_t>(size)};
}

// One frame: ID, size in the version's form, flag bytes, payload.
inline ByteVec frame(std::string_view id, const ByteVec& payload, unsigned version = 4, uint8_t flag0 = 0,
                     uint8_t flag1 = 0) {
  return text_bytes(id) + size_bytes(static_cast<uint32_t>(payload.size()), version) + ByteVec{flag0, flag1} +
         payload;
}

// A text frame payload in Latin-1 (encoding 0) or UTF-8 (encoding 3).
inline ByteVec text_payload(std::string_view text, uint8_t encoding = 3) {
  return ByteVec{encoding} + text_bytes(text);
}

// A complete tag around the frames, with `padding` zero bytes after them.
inline ByteVec tag(const ByteVec& frames, unsigned version = 4, size_t padding = 0) {
  const ByteVec body = frames + ByteVec(padding, 0);
  return ByteVec{'I', 'D', '3', static_cast<uint8_t>(version), 0, 0} +
         size_bytes(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace kolo::testing
