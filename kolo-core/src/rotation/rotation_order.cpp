#include "rotation/rotation_order.h"

#include "native/entry.h"

#include <span>

namespace {

using namespace kolo::native;

constexpr uint32_t kReady = 0;
constexpr uint32_t kSkipped = 2;

// One run of the choice; `ids` is null for the counting run.
int32_t choose(std::span<const RotationRow> rows, int32_t live, int32_t* ids, uint64_t& passed) {
  passed = 0;
  auto pass = [&](bool live_pass) -> int32_t {
    for (const auto& row : rows) {
      if ((row.singer_id == live) != live_pass || row.has_queued_song != 1) continue;
      if (row.state == kReady) return row.singer_id;
      if (row.state == kSkipped) {
        if (ids) ids[passed] = row.singer_id;
        ++passed;
      }
    }
    return 0;
  };
  if (int32_t next = pass(false)) return next;
  return pass(true);
}

}  // namespace

extern "C" NativeStatus kolo_rotation_order(const RotationRow* rows, uint64_t row_count,
                                            int32_t live_singer_id, int32_t* passed_over_ids,
                                            uint64_t passed_over_capacity, int32_t* next_singer_out,
                                            uint64_t* passed_over_count_out) {
  if (row_count > KOLO_ROTATION_MAX_ROWS) return too_many(KOLO_ROTATION_MAX_ROWS, row_count);

  if (!next_singer_out || !passed_over_count_out) return invalid_argument();
  if (row_count > 0 && !rows) return invalid_argument();
  if (passed_over_capacity > 0 && !passed_over_ids) return invalid_argument();
  if (passed_over_capacity >= (uint64_t{1} << 61)) return invalid_argument();
  if ((rows && !aligned(rows, 4)) || (passed_over_ids && !aligned(passed_over_ids, 4)) ||
      !aligned(next_singer_out, 4) || !aligned(passed_over_count_out, 8)) {
    return invalid_argument();
  }
  const uint64_t rows_bytes = row_count * sizeof(RotationRow);
  const uint64_t ids_bytes = passed_over_capacity * sizeof(int32_t);
  if ((rows && wraps(rows, rows_bytes)) || (passed_over_ids && wraps(passed_over_ids, ids_bytes)) ||
      wraps(next_singer_out, 4) || wraps(passed_over_count_out, 8)) {
    return invalid_argument();
  }
  const void* regions[4] = {rows, passed_over_ids, next_singer_out, passed_over_count_out};
  const uint64_t sizes[4] = {rows_bytes, ids_bytes, 4, 8};
  for (int a = 0; a < 4; ++a) {
    for (int b = a + 1; b < 4; ++b) {
      if (overlaps(regions[a], sizes[a], regions[b], sizes[b])) return invalid_argument();
    }
  }

  const std::span<const RotationRow> table(rows, static_cast<size_t>(row_count));
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    if (row.singer_id < 1 || row.has_queued_song > 1 || row.state > kSkipped) return malformed(i);
  }

  uint64_t passed = 0;
  choose(table, live_singer_id, nullptr, passed);
  if (passed > passed_over_capacity) return buffer_too_small(passed, passed_over_capacity);

  const int32_t next = choose(table, live_singer_id, passed_over_ids, passed);
  *next_singer_out = next;
  *passed_over_count_out = passed;
  return ok();
}
