// Next-singer choice over the rotation list.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct RotationRow {
  int32_t singer_id;         // at least 1
  uint32_t has_queued_song;  // 0 or 1
  uint32_t state;            // 0 ready, 1 away, 2 skipped
} RotationRow;

enum { KOLO_ROTATION_MAX_ROWS = 10000 };

NativeStatus kolo_rotation_order(const RotationRow* rows, uint64_t row_count, int32_t live_singer_id,
                                 int32_t* passed_over_ids, uint64_t passed_over_capacity,
                                 int32_t* next_singer_out, uint64_t* passed_over_count_out);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(RotationRow) == 12);
static_assert(alignof(RotationRow) == 4);
static_assert(offsetof(RotationRow, has_queued_song) == 4);
static_assert(offsetof(RotationRow, state) == 8);
#endif
