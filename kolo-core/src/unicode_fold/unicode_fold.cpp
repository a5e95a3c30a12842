#include "unicode_fold/unicode_fold.h"

#include "native/utf8.h"
#include "unicode_fold/unicode_data.h"

#include <stdexcept>
#include <vector>

namespace kolo::unicode_fold {
namespace {

// A unit is a code point, or a raw byte tagged with kRawByte.
using Units = std::vector<uint32_t>;
constexpr uint32_t kRawByte = 0x80000000u;

bool is_raw(uint32_t unit) { return (unit & kRawByte) != 0; }

size_t sequence_length(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void read_units(std::string_view bytes, Units& out) {
  out.clear();
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t len = sequence_length(s[i]);
    if (len == 0 || bytes.size() - i < len ||
        native::utf8_valid_prefix(bytes.substr(i, len)) != len) {
      out.push_back(kRawByte | s[i]);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? s[i] : s[i] & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
}

void write_units(const Units& units, std::string& out) {
  out.clear();
  out.reserve(units.size());
  for (uint32_t u : units) {
    if (is_raw(u)) {
      out.push_back(static_cast<char>(u & 0xFF));
    } else {
      native::utf8_append(out, u);
    }
  }
}

uint32_t unit_class(uint32_t unit) { return is_raw(unit) ? 0 : combining_class(unit); }

// Decomposes `in` into `out` and puts every combining run in canonical order.
void decompose_units(const Units& in, Units& out) {
  out.clear();
  out.reserve(in.size() + in.size() / 2);
  for (uint32_t u : in) {
    if (!is_raw(u) && u >= 0xAC00 && u <= 0xD7A3) {
      const uint32_t i = u - 0xAC00;
      out.push_back(0x1100 + i / 588);
      out.push_back(0x1161 + (i % 588) / 28);
      if (i % 28 != 0) out.push_back(0x11A7 + i % 28);
      continue;
    }
    const auto mapped = is_raw(u) ? std::span<const uint32_t>() : decomposition(u);
    if (mapped.empty()) {
      out.push_back(u);
    } else {
      out.insert(out.end(), mapped.begin(), mapped.end());
    }
  }
  // Stable insertion sort of each run of non-zero classes; runs are short.
  for (size_t start = 0; start < out.size();) {
    if (unit_class(out[start]) == 0) {
      ++start;
      continue;
    }
    size_t end = start + 1;
    while (end < out.size() && unit_class(out[end]) != 0) ++end;
    for (size_t i = start + 1; i < end; ++i) {
      const uint32_t unit = out[i];
      const uint32_t cls = unit_class(unit);
      size_t j = i;
      while (j > start && unit_class(out[j - 1]) > cls) {
        out[j] = out[j - 1];
        --j;
      }
      out[j] = unit;
    }
    start = end;
  }
}

bool all_ascii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string decompose(std::string_view bytes) {
  Units units, decomposed;
  read_units(bytes, units);
  decompose_units(units, decomposed);
  std::string out;
  write_units(decomposed, out);
  return out;
}

std::string fold_bytes(std::string_view bytes) {
  std::string out(bytes);
  if (all_ascii(bytes)) {
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    }
    return out;
  }
  // Re-reading an encoded unit sequence gives back the same units (a raw
  // byte is never followed by a continuation byte that it could join), so
  // the steps work on units and encode once at the end.
  Units a, b;
  read_units(bytes, a);
  decompose_units(a, b);
  for (uint32_t& u : b) {
    if (!is_raw(u)) u = simple_fold(u);
  }
  decompose_units(b, a);
  write_units(a, out);
  return out;
}

std::string fold_text(std::string_view text) {
  std::string key = fold_bytes(text);
  if (!native::utf8_valid(key)) throw std::logic_error("Unicode fold produced ill-formed UTF-8");
  return key;
}

}  // namespace kolo::unicode_fold
