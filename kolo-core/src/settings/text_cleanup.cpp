#include "settings/text_cleanup.h"

#include "native/entry.h"
#include "native/utf8.h"

#include <cmath>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr uint64_t kBad = UINT64_MAX;
constexpr uint32_t kTailFlags = 0x7;

std::string_view chars(const uint8_t* p, size_t n) {
  return {reinterpret_cast<const char*>(p), n};
}

bool continuation(uint8_t c) { return (c & 0xC0) == 0x80; }

// Length announced by a lead byte, or 0 for a byte that cannot lead.
size_t announced(uint8_t c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

extern "C" int32_t kolo_round_clamp_i32(double value, int32_t fallback, int32_t minimum,
                                        int32_t maximum) {
  if (!std::isfinite(value)) return fallback;
  const double rounded = std::round(value);
  if (rounded < minimum) return minimum;
  if (rounded > maximum) return maximum;
  return static_cast<int32_t>(rounded);  // within [minimum, maximum], so within int32
}

extern "C" uint8_t kolo_settings_key_is_sensitive(const void* key, uint64_t key_length,
                                                  const KoloView* words, uint64_t word_count) {
  auto text = text_view(key, key_length);
  if (!text) return 2;
  if (word_count == 0) return 0;
  auto list = record_array<KoloView>(words, word_count);
  if (!list) return 2;
  for (const auto& word : *list) {
    if (word.length == 0) return 1;
    auto w = text_view(word.data, word.length);
    if (!w) return 2;
    if (text->find(*w) != std::string_view::npos) return 1;
  }
  return 0;
}

extern "C" uint8_t kolo_playback_in_tail_window(uint32_t flags, double position_ms,
                                                double duration_ms, double window_s,
                                                double window_min_s, double window_max_s) {
  if ((flags & kTailFlags) != kTailFlags) return 0;
  if (!std::isfinite(position_ms) || !std::isfinite(duration_ms) || !std::isfinite(window_s)) {
    return 0;
  }
  if (window_s < window_min_s) {
    window_s = window_min_s;
  } else if (window_s > window_max_s) {
    window_s = window_max_s;
  }
  const double window_ms = window_s * 1000.0;
  return window_ms > 0 && window_ms < duration_ms && duration_ms - window_ms <= position_ms &&
         position_ms < duration_ms;
}

extern "C" uint64_t kolo_utf8_cleanup(void* text, uint64_t length) {
  if (!view(text, length)) return kBad;
  if (length == 0) return 0;
  auto* p = static_cast<uint8_t*>(text);
  const size_t n = static_cast<size_t>(length);
  if (utf8_valid(chars(p, n))) return length;

  size_t out = 0;
  for (size_t in = 0; in < n;) {
    const uint8_t c = p[in];
    if (c < 0x80) {
      p[out++] = c;
      ++in;
      continue;
    }
    const size_t need = announced(c);
    if (need == 0) {
      p[out++] = ' ';
      ++in;
      continue;
    }
    if (n - in < need) {
      p[out++] = ' ';
      break;
    }
    size_t shaped = 1;
    while (shaped < need && continuation(p[in + shaped])) ++shaped;
    if (shaped < need) {
      p[out++] = ' ';
      ++in;
    } else if (!utf8_valid(chars(p + in, need))) {
      p[out++] = ' ';
      in += need;
    } else {
      for (size_t k = 0; k < need; ++k) p[out++] = p[in + k];
      in += need;
    }
  }
  return out;
}

extern "C" uint64_t kolo_text_separators_to_space(void* text, uint64_t length) {
  if (length == 0) return 0;
  if (!view(text, length)) return kBad;
  auto* p = static_cast<uint8_t*>(text);
  const size_t n = static_cast<size_t>(length);
  size_t out = 0;
  for (size_t in = 0; in < n;) {
    if (p[in] == 0xE2 && n - in >= 3 && p[in + 1] == 0x80 && (p[in + 2] == 0xA8 || p[in + 2] == 0xA9)) {
      p[out++] = ' ';
      in += 3;
    } else if (p[in] == 0xC2 && n - in >= 2 && p[in + 1] >= 0x80 && p[in + 1] <= 0x9F) {
      p[out++] = ' ';
      in += 2;
    } else {
      p[out++] = p[in++];
    }
  }
  return out;
}

extern "C" uint64_t kolo_utf8_truncate(const void* text, uint64_t length, uint64_t budget) {
  auto t = text_view(text, length);
  if (!t) return kBad;
  if (budget >= length) return length;
  return utf8_valid_prefix(t->substr(0, static_cast<size_t>(budget)));
}

extern "C" uint64_t kolo_utf8_char_offset(const void* text, uint64_t length, uint64_t characters) {
  if (length == 0) return 0;
  auto t = view(text, length);
  if (!t) return kBad;
  uint64_t starts = 0;
  for (size_t i = 0; i < t->size(); ++i) {
    if (continuation((*t)[i])) continue;
    if (++starts > characters) return i;
  }
  return length;
}
