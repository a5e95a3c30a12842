// Hand-built APEv2 tags and TAK files for the APE and TAK tests.
#pragma once

#include "support/byte_fields.h"
#include "tak/tak_metadata.h"

#include <string>
#include <vector>

namespace kolo::testing {

struct RawItem {
  std::string key;
  std::string value;
  uint32_t flags = 0;  // bit 0 read only, bits 1-2 kind
};

inline ByteVec item_bytes(const RawItem& item) {
  return le_bytes(item.value.size(), 4) + le_bytes(item.flags, 4) + text_bytes(item.key) + ByteVec{0} +
         text_bytes(item.value);
}

inline ByteVec ape_frame(uint32_t size, uint32_t count, uint32_t flags, uint32_t version = 2000) {
  return text_bytes("APETAGEX") + le_bytes(version, 4) + le_bytes(size, 4) + le_bytes(count, 4) +
         le_bytes(flags, 4) + ByteVec(8, 0);
}

// Items and footer, with a header in front when `header` is set.
inline ByteVec ape_tag(const std::vector<RawItem>& items, bool header = true, uint32_t tag_flags = 0) {
  ByteVec body;
  for (const auto& item : items) body = body + item_bytes(item);
  const auto size = static_cast<uint32_t>(body.size() + 32);
  const auto count = static_cast<uint32_t>(items.size());
  ByteVec out;
  if (header) out = ape_frame(size, count, 0xA0000000 | tag_flags);
  return out + body + ape_frame(size, count, (header ? 0x80000000 : 0) | tag_flags);
}

// One metadata block with its CRC when the type carries one.
inline ByteVec tak_block(uint8_t type, ByteVec body) {
  if (type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 7) {
    body = body + le_bytes(tak::crc24(body), 3);
  }
  return ByteVec{type} + le_bytes(body.size(), 3) + body;
}

inline ByteVec tak_stream_info() { return tak_block(1, ByteVec(10, 0x11)); }

inline ByteVec tak_last_frame(uint64_t position, uint32_t size) {
  return tak_block(7, le_bytes(position, 5) + le_bytes(size, 3));
}

inline ByteVec tak_end() { return ByteVec{0, 0, 0, 0}; }

// "tBaK", the blocks, an end block and `audio` bytes of audio.
inline ByteVec tak_file(const ByteVec& blocks, size_t audio, const ByteVec& trailer = {}) {
  return text_bytes("tBaK") + blocks + tak_end() + ByteVec(audio, 0x55) + trailer;
}

// A 1x1 PNG: signature and IHDR chunk, all the picture checks look at.
inline std::string tiny_png() {
  std::string png("\x89PNG\r\n\x1A\n", 8);
  png += std::string("\0\0\0\x0D", 4) + "IHDR";
  png += std::string("\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 13);
  return png + std::string(4, '\0');
}

}  // namespace kolo::testing
