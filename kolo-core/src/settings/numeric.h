// Numeric decisions shared by every host subsystem: clamps, rounding,
// saturating arithmetic, parameter parsing and PCM block admission.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

double kolo_clamp_f64(double x, double low, double high, double fallback);
double kolo_normalize_unit(double x, double low, double high);
int32_t kolo_clamp_i32(int32_t x, int32_t low, int32_t high);
uint64_t kolo_round_to_u64(double x);
double kolo_rate_per_second(uint64_t count, double milliseconds);
uint64_t kolo_saturating_mul_add(uint64_t a, uint64_t b, uint64_t c);
uint64_t kolo_saturating_add(uint64_t a, uint64_t b);
uint64_t kolo_max_u64(uint64_t a, uint64_t b);
uint64_t kolo_next_identity(uint64_t a);
uint8_t kolo_parallel_threshold(uint64_t items, uint64_t work);
uint64_t kolo_clamp_batch_size(uint64_t n);
uint8_t kolo_lyric_counts_check(uint64_t a, uint64_t b);

// Codes for an embedded lyric record.
enum {
  KOLO_LYRIC_RECORD_USABLE = 1,
  KOLO_LYRIC_RECORD_READ_ONLY = 4,
  KOLO_LYRIC_RECORD_MPEG_FRAME_TIMING = 5,
  KOLO_LYRIC_RECORD_TIMESTAMP_FORMAT = 6,
  KOLO_LYRIC_RECORD_CONTENT_TYPE = 7,
  KOLO_LYRIC_RECORD_KIND = 8
};

int32_t kolo_lyric_record_kind(int32_t kind, uint8_t read_only, int32_t timestamp_format,
                               uint32_t content_type);

// 1 for well-formed UTF-8 (and the empty view), 0 otherwise.
uint8_t kolo_utf8_check(const void* text, uint64_t length);

// 0 when the text is 1 to 65536 bytes of UTF-8 without NUL, else 1.
uint8_t kolo_untimed_lyric_check(const void* text, uint64_t length);

// round(rate * duration / 1000) held within [minimum, maximum].
NativeStatus kolo_audio_frame_sizing(double sample_rate, double duration_ms, uint64_t minimum,
                                     uint64_t maximum, uint64_t* frames_out);

NativeStatus kolo_text_in_word_set(const void* text, uint64_t length, const KoloView* words,
                                   uint64_t word_count, uint8_t* found_out);

// "1", "yes", "true" and "0", "no", "false", exactly.
NativeStatus kolo_parse_bool_param(const void* text, uint64_t length, uint8_t* value_out);

// Kinds of the decimal parse beyond the shared ones.
enum { KOLO_PARSE_NOT_A_DIGIT = 3, KOLO_PARSE_OVERFLOW = 5 };

NativeStatus kolo_parse_u64_param(const void* text, uint64_t length, uint64_t* value_out);

typedef struct kolo_pcm_block {
  uint64_t sample_rate;
  uint64_t channels;
  uint64_t bytes_per_sample;
  uint64_t frames;
  uint64_t byte_count;
  uint64_t queued_bytes;
  uint64_t queued_duration_us;
  uint64_t queued_blocks;
  uint64_t duration_us;
  uint32_t mode;  // 0 format only, 1 admit into the playback queue
  uint32_t reserved;  // must be 0
} kolo_pcm_block;

// Kind returned when the byte count does not match the geometry.
enum { KOLO_PCM_SIZE_MISMATCH = 5 };

NativeStatus kolo_pcm_geometry_check(const kolo_pcm_block* block);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_pcm_block) == 80);
#endif
