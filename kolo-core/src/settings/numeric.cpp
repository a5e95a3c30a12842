#include "settings/numeric.h"

#include "native/entry.h"
#include "native/utf8.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr uint64_t kMax = UINT64_MAX;
constexpr double kTwoTo64 = 18446744073709551616.0;
constexpr uint64_t kParallelWork = 0x8000000;
constexpr uint64_t kBatchMax = 512;
constexpr uint64_t kLyricCountMax = 65536;
constexpr uint64_t kUntimedLyricMax = 65536;
constexpr uint64_t kWordArrayLimit = uint64_t{1} << 59;

// Rounded half away from zero, saturating at both ends of the unsigned range.
uint64_t saturating_round(double x) {
  const double r = std::round(x);
  if (!(r > 0)) return 0;
  if (r >= kTwoTo64) return kMax;
  return static_cast<uint64_t>(r);
}

}  // namespace

extern "C" double kolo_clamp_f64(double x, double low, double high, double fallback) {
  if (!std::isfinite(x)) return fallback;
  if (x < low) return low;
  if (x > high) return high;
  return x;
}

extern "C" double kolo_normalize_unit(double x, double low, double high) {
  const double q = (x - low) / (high - low);
  if (std::isnan(q)) return q;
  return std::clamp(q, 0.0, 1.0);
}

extern "C" int32_t kolo_clamp_i32(int32_t x, int32_t low, int32_t high) {
  return std::min(std::max(x, low), high);
}

extern "C" uint64_t kolo_round_to_u64(double x) {
  if (!std::isfinite(x) || x <= 0) return 0;
  return saturating_round(x);
}

extern "C" double kolo_rate_per_second(uint64_t count, double milliseconds) {
  if (!(milliseconds > 0)) return 0.0;
  return static_cast<double>(count) / (milliseconds / 1000.0);
}

extern "C" uint64_t kolo_saturating_mul_add(uint64_t a, uint64_t b, uint64_t c) {
  uint64_t product = 0, sum = 0;
  if (__builtin_mul_overflow(b, c, &product) || __builtin_add_overflow(a, product, &sum)) return kMax;
  return sum;
}

extern "C" uint64_t kolo_saturating_add(uint64_t a, uint64_t b) {
  uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
}

extern "C" uint64_t kolo_max_u64(uint64_t a, uint64_t b) { return std::max(a, b); }

extern "C" uint64_t kolo_next_identity(uint64_t a) { return a == kMax ? kMax : a + 1; }

extern "C" uint8_t kolo_parallel_threshold(uint64_t items, uint64_t work) {
  return items >= 2 && work > kParallelWork;
}

extern "C" uint64_t kolo_clamp_batch_size(uint64_t n) { return std::clamp<uint64_t>(n, 1, kBatchMax); }

extern "C" uint8_t kolo_lyric_counts_check(uint64_t a, uint64_t b) {
  return a <= kLyricCountMax && b <= kLyricCountMax;
}

extern "C" int32_t kolo_lyric_record_kind(int32_t kind, uint8_t read_only, int32_t timestamp_format,
                                          uint32_t content_type) {
  constexpr int32_t kSynchronised = 1, kUnsupportedKind = 2;
  constexpr int32_t kMpegFrames = 1, kMilliseconds = 2;
  constexpr uint32_t kLyrics = 1;
  if (read_only) return KOLO_LYRIC_RECORD_READ_ONLY;
  if (kind == kUnsupportedKind) return KOLO_LYRIC_RECORD_KIND;
  if (kind != kSynchronised) return KOLO_LYRIC_RECORD_USABLE;
  if (timestamp_format == kMpegFrames) return KOLO_LYRIC_RECORD_MPEG_FRAME_TIMING;
  if (timestamp_format == kMilliseconds) {
    return content_type == kLyrics ? KOLO_LYRIC_RECORD_USABLE : KOLO_LYRIC_RECORD_CONTENT_TYPE;
  }
  return KOLO_LYRIC_RECORD_TIMESTAMP_FORMAT;
}

extern "C" uint8_t kolo_utf8_check(const void* text, uint64_t length) {
  auto t = text_view(text, length);
  return t && utf8_valid(*t);
}

extern "C" uint8_t kolo_untimed_lyric_check(const void* text, uint64_t length) {
  if (!text || length == 0 || length > kUntimedLyricMax) return 1;
  auto t = text_view(text, length);
  if (!t || !utf8_valid(*t) || t->find('\0') != std::string_view::npos) return 1;
  return 0;
}

extern "C" NativeStatus kolo_audio_frame_sizing(double sample_rate, double duration_ms,
                                                uint64_t minimum, uint64_t maximum,
                                                uint64_t* frames_out) {
  if (!frames_out || !aligned(frames_out, 8) || wraps(frames_out, sizeof *frames_out)) {
    return invalid_argument();
  }
  if (minimum > maximum || !std::isfinite(duration_ms) || duration_ms < 0 ||
      !std::isfinite(sample_rate) || !(sample_rate > 0)) {
    return malformed(0);
  }
  const double frames = std::round(sample_rate * duration_ms / 1000.0);
  if (frames >= static_cast<double>(maximum)) {
    *frames_out = maximum;
  } else if (static_cast<double>(minimum) >= frames) {
    *frames_out = minimum;
  } else {
    *frames_out = saturating_round(frames);
  }
  return ok();
}

extern "C" NativeStatus kolo_text_in_word_set(const void* text, uint64_t length,
                                              const KoloView* words, uint64_t word_count,
                                              uint8_t* found_out) {
  if (!found_out) return invalid_argument();
  if ((!words && word_count != 0) || word_count >= kWordArrayLimit) return invalid_argument(word_count);
  auto t = text_view(text, length);
  if (!t) return invalid_argument(length);
  auto list = record_array<KoloView>(words, word_count);
  if (!list) return invalid_argument(word_count);
  bool found = false;
  for (const auto& word : *list) {
    auto w = text_view(word.data, word.length);
    if (!w) return invalid_argument(word.length);
    found = found || *w == *t;
  }
  *found_out = found;
  return ok();
}

extern "C" NativeStatus kolo_parse_bool_param(const void* text, uint64_t length, uint8_t* value_out) {
  if (!value_out) return invalid_argument();
  auto t = text_view(text, length);
  if (!t) return invalid_argument(length);
  if (*t == "1" || *t == "yes" || *t == "true") {
    *value_out = 1;
  } else if (*t == "0" || *t == "no" || *t == "false") {
    *value_out = 0;
  } else {
    return status(StatusKind::Malformed, 0, 0, length);
  }
  return ok();
}

extern "C" NativeStatus kolo_parse_u64_param(const void* text, uint64_t length, uint64_t* value_out) {
  if (!value_out) return invalid_argument();
  auto t = text_view(text, length);
  if (!t) return invalid_argument(length);
  if (t->empty()) return status(StatusKind::NotFound, 0, 1, 0);
  uint64_t value = 0;
  for (size_t i = 0; i < t->size(); ++i) {
    const char c = (*t)[i];
    if (c < '0' || c > '9') {
      if (i == 0) return status(static_cast<StatusKind>(KOLO_PARSE_NOT_A_DIGIT));
      return trailing_input(i, length);
    }
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_add_overflow(value, static_cast<uint64_t>(c - '0'), &value)) {
      return status(static_cast<StatusKind>(KOLO_PARSE_OVERFLOW), i);
    }
  }
  *value_out = value;
  return ok();
}

extern "C" NativeStatus kolo_pcm_geometry_check(const kolo_pcm_block* block) {
  constexpr uint64_t kQueueBytes = 16777216;     // 16 MiB
  constexpr uint64_t kQueueDurationUs = 2000000; // 2 s
  constexpr uint64_t kQueueBlocks = 256;
  if (!block || !aligned(block, 8) || wraps(block, sizeof *block)) return invalid_argument();
  const auto& b = *block;
  const bool in_range = b.sample_rate >= 8000 && b.sample_rate <= 384000 && b.channels >= 1 &&
                        b.channels <= 16 && b.bytes_per_sample >= 1 && b.bytes_per_sample <= 8 &&
                        b.frames <= UINT32_MAX && b.mode <= 1 && b.reserved == 0;
  if (!in_range) return status(StatusKind::Malformed);
  // At most 8 * 16 * (2^32 - 1): no overflow.
  if (b.byte_count != b.bytes_per_sample * b.channels * b.frames) {
    return status(static_cast<StatusKind>(KOLO_PCM_SIZE_MISMATCH));
  }
  if (b.mode == 0) return ok();
  const bool admitted = b.frames >= 1 && b.queued_blocks < kQueueBlocks &&
                        b.queued_bytes <= kQueueBytes && b.byte_count <= kQueueBytes - b.queued_bytes &&
                        b.queued_duration_us <= kQueueDurationUs &&
                        b.duration_us <= kQueueDurationUs - b.queued_duration_us;
  return admitted ? ok() : status(StatusKind::TooMany);
}
