// Consistency of a whole event state (singers, queue with the live entry,
// history, id counters, playback) before the core adopts it.
#pragma once

#include "native/native_status.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { KOLO_STATE_MAX_SINGERS = 10000, KOLO_STATE_MAX_ENTRIES = 100000 };

typedef struct StateSingerRow {
  int32_t singer_id;
  int32_t name_present;  // 1 when the name has a visible character
} StateSingerRow;

typedef struct StateQueueRow {
  int32_t entry_id;
  int32_t singer_id;
  int32_t song_resolved;
  int32_t reserved;
  double played_at;  // not read for queue rows
} StateQueueRow;

typedef struct StateHistoryRow {
  int32_t entry_id;
  int32_t singer_reference;  // 0 allowed, not compared with the singers
  int32_t song_resolved;
  int32_t reserved;
  double played_at;
} StateHistoryRow;

// Malformed carries the index of the offending row counted through singers,
// queue rows (the live row last) and history rows. `scratch` receives the three
// sorted id lists on success and must hold all rows.
NativeStatus kolo_state_records_build(const StateSingerRow* singers, uint64_t singer_count,
                                      const StateQueueRow* queue, uint64_t queue_count,
                                      const StateHistoryRow* history, uint64_t history_count,
                                      uint32_t live_row_present, uint32_t history_excluded,
                                      int32_t next_singer_id, int32_t next_queue_entry_id,
                                      int32_t next_history_entry_id, uint32_t playback_state,
                                      double music_volume, int32_t* scratch,
                                      uint64_t scratch_capacity);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(StateSingerRow) == 8 && alignof(StateSingerRow) == 4);
static_assert(offsetof(StateSingerRow, name_present) == 4);
static_assert(sizeof(StateQueueRow) == 24 && alignof(StateQueueRow) == 8);
static_assert(offsetof(StateQueueRow, singer_id) == 4);
static_assert(offsetof(StateQueueRow, song_resolved) == 8);
static_assert(offsetof(StateQueueRow, reserved) == 12);
static_assert(offsetof(StateQueueRow, played_at) == 16);
static_assert(sizeof(StateHistoryRow) == 24 && alignof(StateHistoryRow) == 8);
static_assert(offsetof(StateHistoryRow, singer_reference) == 4);
static_assert(offsetof(StateHistoryRow, played_at) == 16);
#endif
