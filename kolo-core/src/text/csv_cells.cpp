#include "text/csv_cells.h"

#include "native/entry.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr uint64_t kFailed = UINT64_MAX;

bool needs_quotes(std::string_view text) {
  return text.find_first_of("\n\r\",") != std::string_view::npos;
}

uint64_t quote_count(std::string_view text) {
  return static_cast<uint64_t>(std::count(text.begin(), text.end(), '"'));
}

// Size of a quoted cell (plus `extra` bytes inside the quotes), or kFailed
// when it would not fit 64 bits.
uint64_t quoted_size(std::string_view text, uint64_t extra) {
  const uint64_t quotes = quote_count(text);
  const uint64_t body = text.size() + quotes;  // both below 2^63
  if (body > kFailed - 2 - extra) return kFailed;
  return body + 2 + extra;
}

// Writes quote, prefix, the text with doubled quotes, quote.
uint64_t write_quoted(std::string_view text, std::string_view prefix, char* out) {
  char* p = out;
  *p++ = '"';
  p = std::copy(prefix.begin(), prefix.end(), p);
  for (char c : text) {
    *p++ = c;
    if (c == '"') *p++ = '"';
  }
  *p++ = '"';
  return static_cast<uint64_t>(p - out);
}

bool ad_guard(std::string_view text) {
  return !text.empty() && std::string_view("\t\r+-=@").find(text.front()) != std::string_view::npos;
}

}  // namespace

extern "C" uint64_t kolo_csv_field_size(const void* text, uint64_t length) {
  auto t = text_view(text, length);
  if (!t) return kFailed;
  return needs_quotes(*t) ? quoted_size(*t, 0) : t->size();
}

extern "C" uint64_t kolo_csv_field_encode(const void* text, uint64_t length, void* output,
                                          uint64_t capacity) {
  auto t = text_view(text, length);
  if (!t || (capacity & kTopBit) || (!output && capacity != 0)) return kFailed;
  const bool quoted = needs_quotes(*t);
  const uint64_t size = quoted ? quoted_size(*t, 0) : t->size();
  if (size == kFailed || capacity < size) return kFailed;
  if (size == 0) return 0;
  if (wraps(output, size) || overlaps(t->data(), t->size(), output, size)) return kFailed;
  auto* out = static_cast<char*>(output);
  if (!quoted) {
    std::copy(t->begin(), t->end(), out);
    return size;
  }
  return write_quoted(*t, {}, out);
}

extern "C" uint8_t kolo_csv_formula_check(const void* text, uint64_t length) {
  auto t = text_view(text, length);
  if (!t) return 2;
  const size_t first = t->find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  return std::string_view("+-=@").find((*t)[first]) != std::string_view::npos;
}

extern "C" uint64_t kolo_ad_csv_encode(const void* text, uint64_t length, void* output,
                                       uint64_t capacity) {
  auto t = text_view(text, length);
  if (!t) return kFailed;
  const bool guard = ad_guard(*t);
  const uint64_t size = quoted_size(*t, guard ? 1 : 0);
  if (size == kFailed) return kFailed;
  if (!output) return capacity == 0 ? size : kFailed;
  if (capacity < size || wraps(output, size) || overlaps(t->data(), t->size(), output, size)) {
    return kFailed;
  }
  return write_quoted(*t, guard ? "'" : "", static_cast<char*>(output));
}

extern "C" uint8_t kolo_ascii_lowercase(void* text, uint64_t length) {
  if (!view(text, length)) return 0;
  auto* p = static_cast<uint8_t*>(text);
  for (uint64_t i = 0; i < length; ++i) {
    if (p[i] >= 'A' && p[i] <= 'Z') p[i] += 32;
  }
  return 1;
}
