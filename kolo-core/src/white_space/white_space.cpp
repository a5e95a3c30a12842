#include "white_space/white_space.h"

namespace kolo::white_space {
namespace {

// Length of the White_Space character that starts `text`, or 0.
size_t leading_space(std::string_view text) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  if (text.empty()) return 0;
  if (b(0) < 0x80) return is_white_space(b(0)) ? 1 : 0;
  if (text.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (text.size() < 3 || (b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) {
    return 0;
  }
  const char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
  return c >= 0x800 && is_white_space(c) ? 3 : 0;
}

size_t trailing_space(std::string_view text) {
  for (size_t n = 1; n <= 3 && n <= text.size(); ++n) {
    if (leading_space(text.substr(text.size() - n)) == n) return n;
  }
  return 0;
}

}  // namespace

std::string_view trim_end(std::string_view text) {
  while (size_t n = trailing_space(text)) text.remove_suffix(n);
  return text;
}

std::string_view trim(std::string_view text) {
  while (size_t n = leading_space(text)) text.remove_prefix(n);
  return trim_end(text);
}

}  // namespace kolo::white_space
