// Admission of arbitrary buffers: the record is always written, a complete
// request's positions lie inside the buffer, and admitting the buffer's own
// prefix never claims a complete request.
#include "extended/http_admission.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the target limit; the rest is the request.
  const uint64_t target_limit = data[0] == 0xFF ? UINT64_MAX : data[0];
  const uint8_t* request = data + 1;
  const uint64_t length = size - 1;
  for (uint64_t limit : {uint64_t{131072}, length}) {
    KoloHttpAdmission a{};
    const auto status = kolo_http_admit_request(request, length, limit, limit, target_limit, &a);
    if (status.kind != 0) std::abort();
    switch (a.outcome) {
      case 1:
        if (a.reason != 0 || a.request_length != length || a.header_end + 4 > a.request_length ||
            a.method_length + 1 != a.target_offset || a.target_offset + a.target_length > a.header_end ||
            a.target_length > target_limit) {
          std::abort();
        }
        break;
      case 0:
      case 400:
      case 413:
      case 414:
        if (a.request_length != 0 || a.header_end != 0 || a.target_length != 0) std::abort();
        break;
      default:
        std::abort();
    }
  }
  return 0;
}
