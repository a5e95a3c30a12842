// Track table lines and escaped fields of a song index generation: ranges
// stay inside the row and the decoded field never outgrows its size query.
#include "generation/generation.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint64_t columns = 0;
  kolo_index_track_header_check(data, size, &columns);

  kolo_track_field_range ranges[6];
  uint64_t count = 0;
  const uint64_t ordinal = size ? data[0] % 10 : 0;
  if (kolo_index_track_fields_decode(data, size, ordinal, ranges, 6, &count).kind == 0) {
    if (count < 5 || count > 6) std::abort();
    for (uint64_t i = 0; i < count; ++i) {
      if (ranges[i].offset > size || ranges[i].length > size - ranges[i].offset) std::abort();
    }
  }

  uint64_t needed = 0;
  if (kolo_generation_decode_field(data, size, nullptr, 0, &needed).kind == 0) {
    if (needed > size) std::abort();
    std::vector<uint8_t> out(needed);
    uint64_t written = 0;
    auto s = kolo_generation_decode_field(data, size, out.data(), out.size(), &written);
    if (s.kind != 0 || written != needed) std::abort();
  }
  return 0;
}
