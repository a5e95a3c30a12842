#include "text/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace kolo::text {

bool is_white_space(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

namespace {

// Byte offset just past the leading white space.
size_t leading_space_end(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t next = i;
    UChar32 c;
    U8_NEXT(text.data(), next, text.size(), c);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) break;
    i = next;
  }
  return i;
}

}  // namespace

std::string_view trim_white_space_end(std::string_view text) {
  // ICU walks backwards with 32-bit offsets; only the tail can hold white space.
  const size_t base = text.size() > INT32_MAX ? text.size() - INT32_MAX : 0;
  const std::string_view tail = text.substr(base);
  int32_t end = static_cast<int32_t>(tail.size());
  while (end > 0) {
    int32_t prev = end;
    UChar32 c;
    U8_PREV(tail.data(), 0, prev, c);
    if (c < 0 || !is_white_space(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return text.substr(0, base + static_cast<size_t>(end));
}

std::string_view trim_white_space(std::string_view text) {
  return trim_white_space_end(text.substr(leading_space_end(text)));
}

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
