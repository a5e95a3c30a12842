// Well-formed UTF-8 (no overlongs, no surrogates, at most U+10FFFF).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolo::native {

// Length in bytes of the longest well-formed prefix of `text`.
size_t utf8_valid_prefix(std::string_view text) noexcept;

inline bool utf8_valid(std::string_view text) noexcept {
  return utf8_valid_prefix(text) == text.size();
}

}  // namespace kolo::native
