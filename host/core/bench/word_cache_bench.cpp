// Building the common filename word cache for 100k songs with 8 workers
// (target: under 250 ms).
#include "library_fixture.h"
#include "word_cache/common_word_cache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_CommonCacheBuild100k(benchmark::State& state) {
  const auto songs = kolo::core::bench::syntheticLibrary(100000);
  ::setenv("KOLO_COMMON_CACHE_WORKERS", "8", 1);
  for (auto _ : state) {
    auto cache = kolo::core::buildCommonFilenameWordCache(songs, 25000);
    benchmark::DoNotOptimize(cache);
  }
  ::unsetenv("KOLO_COMMON_CACHE_WORKERS");
}
BENCHMARK(BM_CommonCacheBuild100k)->Unit(benchmark::kMillisecond);

}  // namespace
