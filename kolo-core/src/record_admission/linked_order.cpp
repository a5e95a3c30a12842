#include "record_admission/record_admission.h"

#include "native/entry.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

using namespace kolo::native;

// Index of the element with `id` among the ascending ids, or size() when absent.
size_t find(std::span<const kolo_order_element> elements, int32_t id) {
  auto it = std::lower_bound(elements.begin(), elements.end(), id,
                             [](const kolo_order_element& e, int32_t v) { return e.id < v; });
  return (it != elements.end() && it->id == id) ? static_cast<size_t>(it - elements.begin())
                                                : elements.size();
}

}  // namespace

extern "C" NativeStatus kolo_order_output(const kolo_order_element* elements, uint64_t count,
                                          int32_t* output, uint64_t output_capacity,
                                          uint8_t* scratch, uint64_t scratch_length) {
  if (count == 0 || count > KOLO_ORDER_MAX_ELEMENTS) {
    return too_many(KOLO_ORDER_MAX_ELEMENTS, count);
  }
  if (output_capacity < count - 1 || scratch_length < count) {
    return buffer_too_small(count, scratch_length);
  }
  auto table = record_array<kolo_order_element>(elements, count, 4);
  auto out = record_array<int32_t>(output, output_capacity, 4);
  if (!table || !out || !scratch || (scratch_length & kTopBit) || wraps(scratch, scratch_length)) {
    return invalid_argument();
  }
  const uint64_t element_bytes = count * sizeof(kolo_order_element);
  const uint64_t output_bytes = output_capacity * sizeof(int32_t);
  if (overlaps(elements, element_bytes, output, output_bytes) ||
      overlaps(elements, element_bytes, scratch, scratch_length) ||
      overlaps(output, output_bytes, scratch, scratch_length)) {
    return invalid_argument();
  }

  const auto& list = *table;
  if (list[0].id != 0) return malformed(0);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].next < 0 || (i > 0 && list[i].id <= list[i - 1].id)) return malformed(0);
  }

  std::memset(scratch, 0, static_cast<size_t>(count));
  uint64_t reached = 0;
  for (int32_t id = list[0].next; id != 0;) {
    const size_t at = find(list, id);
    if (at == list.size() || scratch[at]) return malformed(0);
    scratch[at] = 1;
    ++reached;
    id = list[at].next;
  }
  if (reached != count - 1) return status(StatusKind::Malformed, 0, count - 1, reached);

  uint64_t written = 0;
  for (int32_t id = list[0].next; id != 0; id = list[find(list, id)].next) output[written++] = id;
  return ok();
}
