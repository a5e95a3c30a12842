#include "settings/parameter_checks.h"

#include "native/entry.h"
#include "unicode_fold/unicode_fold.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr double kLevelLimit = 12.0;
constexpr double kLowestRate = 400.0 / 9.0;  // keeps 0.45 of the rate at 20 Hz or more
constexpr double kDefaultRate = 44100.0;
constexpr double kLowestFrequency = 20.0;

double clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

double usable_rate(double rate) {
  return std::isfinite(rate) && rate >= kLowestRate ? rate : kDefaultRate;
}

double frequency(double value, double rate, double share) {
  if (!std::isfinite(value)) return kLowestFrequency;
  return clamp(value, kLowestFrequency, usable_rate(rate) * share);
}

}  // namespace

extern "C" NativeStatus kolo_text_param_check(const void* text, uint64_t length, uint64_t limit) {
  if (length & kTopBit) return invalid_argument(length);
  if (length == 0) return ok();
  if (!text) return invalid_argument(length);
  if (length > limit) return too_large(limit, length);
  if (wraps(text, length)) return invalid_argument(length);
  const auto* nul = std::memchr(text, 0, static_cast<size_t>(length));
  if (nul) return malformed(static_cast<uint64_t>(static_cast<const char*>(nul) - static_cast<const char*>(text)));
  return ok();
}

extern "C" NativeStatus kolo_number_param_check(uint64_t length, uint64_t consumed, double value) {
  if (consumed > length) return status(StatusKind::InvalidArgument, length, length, consumed);
  if (consumed == 0) return status(StatusKind::NotFound, 0, 1, 0);
  if (consumed < length) return status(StatusKind::TrailingInput, consumed, length, consumed);
  return std::isfinite(value) ? ok() : malformed(0);
}

extern "C" double kolo_audio_param_clamp(uint32_t kind, double value, double sample_rate) {
  switch (kind) {
    case KOLO_AUDIO_LEVEL:
      return std::isfinite(value) ? clamp(value, -kLevelLimit, kLevelLimit) : 0.0;
    case KOLO_AUDIO_LEVEL_TO_POSITION:
      if (!std::isfinite(value)) return 0.5;
      return (clamp(value, -kLevelLimit, kLevelLimit) + kLevelLimit) / (2 * kLevelLimit);
    case KOLO_AUDIO_POSITION_TO_LEVEL:
      if (!std::isfinite(value)) return 0.0;
      return clamp(clamp(value, 0.0, 1.0) * 2 * kLevelLimit - kLevelLimit, -kLevelLimit, kLevelLimit);
    case KOLO_AUDIO_SAMPLE_RATE:
      return std::isfinite(value) && value >= kLowestRate ? value : kDefaultRate;
    case KOLO_AUDIO_FILTER_FREQUENCY:
      return frequency(value, sample_rate, 0.45);
    case KOLO_AUDIO_FILTER_FREQUENCY_WIDE:
      return frequency(value, sample_rate, 0.46);
    default:
      return 0.0;
  }
}

extern "C" int32_t kolo_media_scan_admission(uint64_t depth, uint64_t depth_limit,
                                             uint64_t directories, uint64_t directory_limit) {
  if (depth > depth_limit) return KOLO_SCAN_TOO_DEEP;
  return directories < directory_limit ? KOLO_SCAN_ADMITTED : KOLO_SCAN_DIRECTORY_LIMIT;
}

extern "C" uint8_t kolo_count_below_limit(uint64_t count, uint64_t limit) { return count < limit; }

extern "C" kolo_companion_key* kolo_companion_key_fold(const void* name, uint64_t length,
                                                       KoloView* key_out) {
  if ((length & kTopBit) || (!name && length != 0)) return nullptr;
  if (!key_out || !aligned(key_out, 8) || wraps(key_out, sizeof *key_out)) return nullptr;
  auto bytes = text_view(name, length);
  if (!bytes || overlaps(bytes->data(), bytes->size(), key_out, sizeof *key_out)) return nullptr;
  return contained<kolo_companion_key*>(nullptr, [&] {
    const std::string folded = kolo::unicode_fold::fold_bytes(*bytes);
    auto* key = new kolo_companion_key{folded.size(), new uint8_t[folded.size() + 1], folded.size()};
    std::memcpy(key->data, folded.data(), folded.size());
    key_out->data = key->data;
    key_out->length = key->length;
    return key;
  });
}

extern "C" void kolo_companion_key_free(kolo_companion_key* key) {
  if (!key) return;
  delete[] key->data;
  delete key;
}
