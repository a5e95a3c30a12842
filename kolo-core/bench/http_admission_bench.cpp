// Admission of a complete 128 KiB request.
#include "extended/http_admission.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_HttpAdmit128KiB(benchmark::State& state) {
  constexpr size_t kSize = 128 * 1024;
  std::string head = "POST /api/requests HTTP/1.1\r\nHost: kolo.local\r\nContent-Type: application/json\r\n";
  for (int i = 0; i < 20; ++i) head += "X-Header-" + std::to_string(i) + ": value\r\n";
  head += "Content-Length: ";
  std::string request;
  for (size_t digits = 6; digits > 0; --digits) {
    const size_t body = kSize - head.size() - digits - 4;
    if (std::to_string(body).size() == digits) {
      request = head + std::to_string(body) + "\r\n\r\n" + std::string(body, 'a');
      break;
    }
  }
  KoloHttpAdmission admission{};
  for (auto _ : state) {
    kolo_http_admit_request(reinterpret_cast<const uint8_t*>(request.data()), request.size(), request.size(),
                            request.size(), 2048, &admission);
    benchmark::DoNotOptimize(admission);
  }
  if (admission.outcome != 1 || request.size() != kSize) state.SkipWithError("request not admitted");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * request.size()));
}
BENCHMARK(BM_HttpAdmit128KiB);

}  // namespace
