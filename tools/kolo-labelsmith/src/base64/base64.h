// Standard Base64 (RFC 4648 alphabet with "=" padding) for picture data and
// opaque chapter subframes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::base64 {

std::string encode(std::span<const uint8_t> bytes);

// Strict: canonical padding, no other characters, no nonzero leftover bits.
std::optional<std::vector<uint8_t>> decode(std::string_view text);

}  // namespace kolo::base64
