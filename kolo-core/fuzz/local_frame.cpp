// The first two bytes give the limit; a complete message must lie inside the
// received bytes, before or after the first line feed as its kind requires.
#include "media_operations/local_control.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint64_t limit = (uint64_t{data[0]} << 8 | data[1]) + 1;
  const uint8_t* bytes = data + 2;
  const uint64_t n = size - 2;
  kolo_local_frame_result r{};
  if (kolo_local_frame_parse(bytes, n, limit, &r) != 1) std::abort();
  if (r.status > KOLO_FRAME_SURPLUS || r.framed > 1) std::abort();
  if (r.status != KOLO_FRAME_COMPLETE) {
    if (r.offset != 0 || r.length != 0) std::abort();
    return 0;
  }
  if (r.offset > n || r.length > n - r.offset) std::abort();
  const void* feed = std::memchr(bytes, '\n', n);
  if (!feed) std::abort();
  const uint64_t h = static_cast<const uint8_t*>(feed) - bytes;
  if (r.framed) {
    if (r.offset != h + 1 || r.offset + r.length != n || r.length == 0) std::abort();
    if (std::memcmp(bytes, "KOLO-DATA ", 10) != 0) std::abort();
  } else if (r.length && r.offset + r.length > h) {
    std::abort();
  }
  return 0;
}
