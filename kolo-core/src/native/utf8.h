// Well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kolo::native {

// Length in bytes of the longest well-formed prefix of `text`.
size_t utf8_valid_prefix(std::string_view text) noexcept;

inline bool utf8_valid(std::string_view text) noexcept {
  return utf8_valid_prefix(text) == text.size();
}

// Writes the UTF-8 bytes of one code point (at most U+10FFFF) to `out` and
// returns their count, 1 to 4. Surrogates are the caller's to keep out.
size_t utf8_encode(uint32_t code_point, char out[4]) noexcept;

void utf8_append(std::string& out, uint32_t code_point);

}  // namespace kolo::native
