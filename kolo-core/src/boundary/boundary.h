// Bounded byte operations chosen by an operation code. The codes double as the
// kinds under which the host records a refused result.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  KOLO_BOUNDARY_CONTROLS_TO_SPACE = 11,
  KOLO_BOUNDARY_BIG_ENDIAN_U32 = 13,
  KOLO_BOUNDARY_MP4_BRAND = 14,
  KOLO_BOUNDARY_MPEG_FRAME_HEADER = 15,
  KOLO_BOUNDARY_ID3V2_TAG_SIZE = 16,
  KOLO_BOUNDARY_CONTAINS_WORD = 17,
  KOLO_BOUNDARY_FILE_NAME_OFFSET = 18,
  KOLO_BOUNDARY_COLLAPSE_SPACES = 19,
  KOLO_BOUNDARY_ANY_DIGIT = 20,
  KOLO_BOUNDARY_CODE_LIKE = 21,
  KOLO_BOUNDARY_MP4_FILE_HEADER = 30
};

// Class table bits, one byte per byte value.
enum { KOLO_CLASS_DIGIT = 1, KOLO_CLASS_LETTER = 2 };

// Inspects `data` and writes one 64-bit result. `needle` is read by the
// word test only; `class_table` (256 bytes) by the digit and code-like tests.
NativeStatus kolo_media_header_admit(uint32_t operation, const void* data, uint64_t data_length,
                                     const void* needle, int64_t needle_length,
                                     const uint8_t* class_table, uint64_t* result_out);

// Rewrites `text` in place and writes its new length (never above the old).
NativeStatus kolo_boundary_sanitize(uint32_t operation, void* text, uint64_t length,
                                    uint64_t* new_length_out);

#ifdef __cplusplus
}  // extern "C"
#endif
