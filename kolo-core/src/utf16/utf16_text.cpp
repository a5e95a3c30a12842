#include "utf16/utf16_text.h"

#include "native/entry.h"
#include "white_space/white_space.h"

#include <algorithm>

namespace kolo::utf16 {

std::optional<std::u16string_view> checked(const kolo_utf16_text& text) {
  auto units = native::utf16_view(text.units, text.count);
  if (!units) return std::nullopt;
  return std::u16string_view(units->data(), units->size());
}

std::u16string_view cut(std::u16string_view text, uint64_t limit) {
  if (limit >= text.size()) return text;
  size_t n = static_cast<size_t>(limit);
  const auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  if (n > 0 && high(text[n - 1]) && low(text[n])) --n;
  return text.substr(0, n);
}

std::u16string clean(std::u16string_view text, uint64_t limit) {
  std::u16string kept(cut(text, limit));
  std::erase_if(kept, [](char16_t u) {
    return u == 127 || (u < 32 && u != u'\t' && u != u'\n' && u != u'\r');
  });
  return std::u16string(white_space::trim(std::u16string_view(kept)));
}

}  // namespace kolo::utf16
