// CRC-32C (Castagnoli) as the key map footer uses it.
#pragma once

#include <cstdint>
#include <span>

namespace kolo::index {

uint32_t crc32c(std::span<const uint8_t> bytes);
// The stored footer word: the checksum rotated right by 15 bits plus a constant.
uint32_t masked_crc32c(std::span<const uint8_t> bytes);

}  // namespace kolo::index
