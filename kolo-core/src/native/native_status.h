// Shapes shared by every flat entry of the native libraries.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Returned by value. Only the low 32 bits of the first word carry the kind.
typedef struct NativeStatus {
  uint32_t kind;
  uint32_t reserved;
  uint64_t position;
  uint64_t expected;
  uint64_t actual;
} NativeStatus;

enum {
  KOLO_STATUS_OK = 0,
  KOLO_STATUS_INVALID_ARGUMENT = 1,
  KOLO_STATUS_NOT_FOUND = 2,
  KOLO_STATUS_TRAILING_INPUT = 4,
  KOLO_STATUS_TOO_LARGE = 6,
  KOLO_STATUS_BUFFER_TOO_SMALL = 8,
  KOLO_STATUS_TOO_MANY = 9,
  KOLO_STATUS_MALFORMED = 10
};

// A view inside a record array: pointer, then length in bytes.
typedef struct KoloView {
  const void* data;
  uint64_t length;
} KoloView;

// Result callbacks receive views that are valid only while they run.
typedef int32_t (*kolo_result_callback)(const uint8_t* data, uint64_t length, void* user_data);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(NativeStatus) == 32);
static_assert(offsetof(NativeStatus, kind) == 0);
static_assert(offsetof(NativeStatus, position) == 8);
static_assert(offsetof(NativeStatus, expected) == 16);
static_assert(offsetof(NativeStatus, actual) == 24);
static_assert(sizeof(KoloView) == 16);
#endif
