// Single-value checks of command and request parameters, audio parameter
// clamps, media-folder walk admission and companion file name keys.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// A text parameter within `limit` bytes and without NUL bytes.
NativeStatus kolo_text_param_check(const void* text, uint64_t length, uint64_t limit);

// Whether the platform's number reader consumed the whole text and read a
// finite value.
NativeStatus kolo_number_param_check(uint64_t length, uint64_t consumed, double value);

enum {
  KOLO_AUDIO_LEVEL = 0,             // dB or semitones, -12..12
  KOLO_AUDIO_LEVEL_TO_POSITION = 1, // -12..12 to 0..1
  KOLO_AUDIO_POSITION_TO_LEVEL = 2, // 0..1 to -12..12
  KOLO_AUDIO_SAMPLE_RATE = 3,
  KOLO_AUDIO_FILTER_FREQUENCY = 4,  // up to 0.45 of the rate
  KOLO_AUDIO_FILTER_FREQUENCY_WIDE = 5  // up to 0.46 of the rate
};

double kolo_audio_param_clamp(uint32_t kind, double value, double sample_rate);

enum { KOLO_SCAN_ADMITTED = 0, KOLO_SCAN_TOO_DEEP = 1, KOLO_SCAN_DIRECTORY_LIMIT = 3 };

int32_t kolo_media_scan_admission(uint64_t depth, uint64_t depth_limit, uint64_t directories,
                                  uint64_t directory_limit);

uint8_t kolo_count_below_limit(uint64_t count, uint64_t limit);

// The folded key of a companion file name; owns the key's bytes.
typedef struct kolo_companion_key {
  uint64_t capacity;
  uint8_t* data;
  uint64_t length;
} kolo_companion_key;

// Folds `name` (any bytes) and points `key_out` at the key inside the
// returned record; null for refused arguments or an internal failure.
kolo_companion_key* kolo_companion_key_fold(const void* name, uint64_t length, KoloView* key_out);

void kolo_companion_key_free(kolo_companion_key* key);

#ifdef __cplusplus
}  // extern "C"
#endif
