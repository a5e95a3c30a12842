// Little-endian fields and the extra-field walk shared by directory and local checks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kolo::zip_metadata::detail {

inline uint16_t le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

inline uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline constexpr uint16_t kDescriptorFlag = 1 << 3;

// Blocks of (id, size, data) that must fill the area exactly; no ZIP64 block.
inline std::string_view walk_extra_field(std::span<const uint8_t> extra) {
  size_t at = 0;
  while (at < extra.size()) {
    if (extra.size() - at < 4) return "Truncated ZIP extra field";
    if (le16(extra, at) == 1) return "ZIP64 extra field is unsupported";
    const size_t size = le16(extra, at + 2);
    if (size > extra.size() - at - 4) return "Truncated ZIP extra field payload";
    at += 4 + size;
  }
  return {};
}

}  // namespace kolo::zip_metadata::detail
