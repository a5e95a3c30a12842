#include "request_server/request_buffer_check.h"
#include "request_server/request_limiter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One byte arrives on a 131,000-byte buffer with no header terminator yet.
void BM_DrippedByteIncremental(benchmark::State& state) {
  std::string buffer(131000, 'a');
  kolo::remote::RemoteRequestScan scan(131072, 65536);
  scan.check(buffer);
  for (auto _ : state) {
    buffer.push_back('a');
    benchmark::DoNotOptimize(scan.check(buffer));
    if (buffer.size() >= 131072) {
      state.PauseTiming();
      buffer.resize(131000);
      scan = kolo::remote::RemoteRequestScan(131072, 65536);
      scan.check(buffer);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_DrippedByteIncremental);

// The same byte checked by one full admission of the buffer.
void BM_DrippedByteFullAdmission(benchmark::State& state) {
  const std::string buffer(131000, 'a');
  for (auto _ : state) benchmark::DoNotOptimize(kolo::remote::admitRemoteRequestBuffer(buffer, 131072, 65536));
}
BENCHMARK(BM_DrippedByteFullAdmission);

void BM_CheckRemoteRateLimit(benchmark::State& state) {
  kolo::remote::RemoteRequestLimiter limiter;
  const std::string peer = "192.168.1.23";
  int64_t now = 1'700'000'000'000;
  for (auto _ : state) {
    now += 500;  // 120 per minute: every request admitted, the oldest leaving
    benchmark::DoNotOptimize(limiter.checkRemoteRateLimit(peer, now, 60000, 120));
  }
}
BENCHMARK(BM_CheckRemoteRateLimit);

}  // namespace
