#include "text/unicode_text.h"

#include "white_space/white_space.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace kolo::text {

bool is_white_space(char32_t c) { return white_space::is_white_space(c); }

std::string_view trim_white_space(std::string_view text) { return white_space::trim(text); }

std::string_view trim_white_space_end(std::string_view text) { return white_space::trim_end(text); }

std::u32string to_chars(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    UChar32 c;
    U8_NEXT(text.data(), i, text.size(), c);
    out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

std::string to_utf8(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    char buf[4];
    size_t n = 0;
    UBool error = false;
    U8_APPEND(buf, n, 4, static_cast<UChar32>(c), error);
    out.append(buf, error ? 0 : n);
  }
  return out;
}

bool has_control(std::string_view text) {
  for (char32_t c : to_chars(text)) {
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) return true;
  }
  return false;
}

bool is_reserved_device_name(std::string_view name) {
  std::string stem(trim_white_space_end(name.substr(0, name.find('.'))));
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : char(c); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
         stem[3] <= '9';
}

bool is_unsafe_filename_char(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  return std::u32string_view(U"\"*/:<>?\\|").find(c) != std::u32string_view::npos;
}

}  // namespace kolo::text
