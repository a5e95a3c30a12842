#include "state/state_records.h"

#include "native/entry.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

using namespace kolo::native;

// Sorted ids: no repeats and all below `next` (an empty list has largest id 0).
bool sorted_ids_ok(std::span<const int32_t> ids, int32_t next) {
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
  const int32_t largest = ids.empty() ? 0 : ids.back();
  return largest < next;
}

NativeStatus check_rows(std::span<const StateSingerRow> singers,
                        std::span<const StateQueueRow> queue,
                        std::span<const StateHistoryRow> history, bool live, bool history_excluded,
                        int32_t next_singer, int32_t next_queue, int32_t next_history,
                        uint32_t playback, double volume, int32_t* scratch) {
  const uint64_t s_count = singers.size(), q_count = queue.size();
  const uint64_t total = s_count + q_count + history.size();

  const std::span<int32_t> singer_ids(scratch, s_count);
  for (size_t k = 0; k < s_count; ++k) {
    if (singers[k].singer_id < 1 || singers[k].name_present != 1) return malformed(k);
    singer_ids[k] = singers[k].singer_id;
  }
  std::sort(singer_ids.begin(), singer_ids.end());
  if (!sorted_ids_ok(singer_ids, next_singer)) return malformed(0);

  const std::span<int32_t> queue_ids(scratch + s_count, q_count);
  for (size_t j = 0; j < q_count; ++j) {
    const auto& row = queue[j];
    if (row.entry_id < 1 || row.song_resolved != 1 || row.reserved != 0 ||
        !std::binary_search(singer_ids.begin(), singer_ids.end(), row.singer_id)) {
      return malformed(s_count + j);
    }
    queue_ids[j] = row.entry_id;
  }
  std::sort(queue_ids.begin(), queue_ids.end());
  if (!sorted_ids_ok(queue_ids, next_queue)) return malformed(s_count);

  const std::span<int32_t> history_ids(scratch + s_count + q_count, history.size());
  for (size_t i = 0; i < history.size(); ++i) {
    const auto& row = history[i];
    if (row.entry_id < 1 || row.singer_reference < 0 || row.song_resolved != 1 ||
        row.reserved != 0 || !std::isfinite(row.played_at) || row.played_at < 0) {
      return malformed(s_count + q_count + i);
    }
    history_ids[i] = row.entry_id;
  }
  std::sort(history_ids.begin(), history_ids.end());
  if (!history_excluded && (!std::isfinite(volume) || !sorted_ids_ok(history_ids, next_history))) {
    return malformed(s_count + q_count);
  }

  if (playback > 2 || (playback != 0 && !live)) return malformed(total);
  return ok();
}

template <class Row>
bool array_ok(const Row* rows, uint64_t count, size_t alignment) {
  if (count == 0) return true;
  return rows && aligned(rows, alignment) && !wraps(rows, count * sizeof(Row));
}

}  // namespace

extern "C" NativeStatus kolo_state_records_build(
    const StateSingerRow* singers, uint64_t singer_count, const StateQueueRow* queue,
    uint64_t queue_count, const StateHistoryRow* history, uint64_t history_count,
    uint32_t live_row_present, uint32_t history_excluded, int32_t next_singer_id,
    int32_t next_queue_entry_id, int32_t next_history_entry_id, uint32_t playback_state,
    double music_volume, int32_t* scratch, uint64_t scratch_capacity) {
  if (singer_count > KOLO_STATE_MAX_SINGERS) return too_many(KOLO_STATE_MAX_SINGERS, singer_count);
  if (live_row_present > 1 || history_excluded > 1 || history_count > KOLO_STATE_MAX_ENTRIES ||
      queue_count < live_row_present || queue_count - live_row_present > KOLO_STATE_MAX_ENTRIES ||
      (history_excluded && history_count > 0)) {
    return too_many(KOLO_STATE_MAX_ENTRIES, std::max(history_count, queue_count));
  }
  const uint64_t total = singer_count + queue_count + history_count;
  if (scratch_capacity < total) return buffer_too_small(total, scratch_capacity);

  if (scratch_capacity >= (uint64_t{1} << 61)) return invalid_argument();
  const uint64_t scratch_bytes = scratch_capacity * sizeof(int32_t);
  if (total > 0 && (!scratch || !aligned(scratch, 4))) return invalid_argument();
  if (scratch && (wraps(scratch, scratch_bytes) || !aligned(scratch, 4))) return invalid_argument();
  if (!array_ok(singers, singer_count, 4) || !array_ok(queue, queue_count, 8) ||
      !array_ok(history, history_count, 8)) {
    return invalid_argument();
  }
  if (overlaps(scratch, scratch_bytes, singers, singer_count * sizeof(StateSingerRow)) ||
      overlaps(scratch, scratch_bytes, queue, queue_count * sizeof(StateQueueRow)) ||
      overlaps(scratch, scratch_bytes, history, history_count * sizeof(StateHistoryRow))) {
    return invalid_argument();
  }
  return check_rows({singers, static_cast<size_t>(singer_count)},
                    {queue, static_cast<size_t>(queue_count)},
                    {history, static_cast<size_t>(history_count)}, live_row_present == 1,
                    history_excluded == 1, next_singer_id, next_queue_entry_id,
                    next_history_entry_id, playback_state, music_volume, scratch);
}
