// Base64 of a 200 KB picture, as the rich view carries it.
#include "base64/base64.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Base64EncodePicture(benchmark::State& state) {
  std::vector<uint8_t> picture(200 * 1024);
  uint32_t seed = 1;
  for (auto& b : picture) b = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  for (auto _ : state) benchmark::DoNotOptimize(kolo::base64::encode(picture));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture.size()));
}
BENCHMARK(BM_Base64EncodePicture);

}  // namespace
