// Bulk checks and conversions of the playback and lyric paths.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// Integer PCM (1: unsigned 8-bit, 2: signed 16-bit LE, 4: signed 32-bit LE)
// to floats in [-1, 1). False, writing nothing, for a bad geometry.
uint8_t kolo_pcm_to_float(const void* source, uint64_t byte_count, uint32_t bytes_per_sample,
                          float* destination, uint64_t sample_count);

enum {
  KOLO_LYRIC_KIND_IS_STRING = 1,
  KOLO_LYRIC_LANGUAGE_IS_STRING = 2,
  KOLO_LYRIC_DESCRIPTION_IS_STRING = 4
};

enum { KOLO_LYRIC_RECORDS_MAX = 4096 };

// What the host projects of one stored lyric record.
typedef struct kolo_lyric_record_view {
  const void* key;
  uint64_t key_length;
  const void* kind;
  uint64_t kind_length;
  uint64_t language_length;  // UTF-16 units
  uint64_t document_size;    // compact JSON bytes
  uint32_t member_count;
  uint32_t flags;
} kolo_lyric_record_view;

// True when every record passes; `require_digest` asks for 64 lower-case
// hexadecimal key characters. The array is 8-byte aligned.
uint8_t kolo_lyric_records_check(const kolo_lyric_record_view* records, uint64_t count,
                                 uint8_t require_digest);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(kolo_lyric_record_view) == 56);
#endif
