// Random chunking through the incremental buffer check: at every piece it
// must agree with one full admission of everything received so far.
#include "request_buffer_check.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte seeds the piece lengths; small limits reach the size refusals.
  const bool small = data[0] & 0x80;
  const uint64_t maxRequest = small ? 96 : 131072;
  const uint64_t maxBody = small ? 16 : 65536;
  uint32_t seed = data[0] * 2654435761u + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  kolo::remote::RemoteRequestScan scan(maxRequest, maxBody);
  size_t received = 0;
  while (received < bytes.size()) {
    seed = seed * 1103515245u + 12345u;
    received += 1 + (seed >> 16) % 24;
    if (received > bytes.size()) received = bytes.size();
    const std::string_view buffer = bytes.substr(0, received);
    const auto incremental = scan.check(buffer);
    const auto full = kolo::remote::admitRemoteRequestBuffer(buffer, maxRequest, maxBody);
    if (incremental.complete != full.complete || incremental.failed != full.failed ||
        incremental.status != full.status || incremental.errorBody != full.errorBody) {
      std::abort();
    }
    if (full.complete || full.failed) break;
  }
  return 0;
}
