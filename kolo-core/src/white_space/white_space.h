// The Unicode White_Space characters and trimming by them.
#pragma once

#include <string_view>

namespace kolo::white_space {

constexpr bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Unit by unit: every White_Space character lies in the Basic Multilingual Plane.
constexpr std::u16string_view trim(std::u16string_view text) {
  while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
  return text;
}

// UTF-8 text; bytes that are not a White_Space character stop the trim.
std::string_view trim(std::string_view text);
std::string_view trim_end(std::string_view text);

}  // namespace kolo::white_space
