// Library queries on 100k songs through the flat interface (targets, p99:
// cold under 20 ms, refining by one letter under 3 ms, a cached single word
// under 0.5 ms). Each benchmark reports its p99 as a counter.
#include "api/core_handle.h"
#include "library_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct QueryLibrary {
  kolo_core* core = kolo_core_create();
  QueryLibrary() {
    for (const kolo::core::SongRecord& song : kolo::core::bench::syntheticLibrary(100000)) {
      core->state.upsertSong(song);
    }
    kolo::core::api::noteLibraryChanged(*core);
  }
  ~QueryLibrary() { kolo_core_destroy(core); }
};

QueryLibrary& library() {
  static QueryLibrary instance;
  return instance;
}

// Runs `query` once per iteration after an untimed `prepare`.
template <typename Prepare, typename Query>
void timedQueries(benchmark::State& state, Prepare prepare, Query query) {
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const auto start = Clock::now();
    benchmark::DoNotOptimize(query());
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_QueryColdThreeLetters(benchmark::State& state) {
  kolo_core* core = library().core;
  timedQueries(
      state, [&] { kolo::core::api::noteLibraryChanged(*core); },
      [&] { return kolo_core_query_library(core, "lov", 0, 100, 0, 0, 0, 0, nullptr); });
}
BENCHMARK(BM_QueryColdThreeLetters)->Unit(benchmark::kMillisecond);

void BM_QueryRefineByOneLetter(benchmark::State& state) {
  kolo_core* core = library().core;
  timedQueries(
      state, [&] { kolo_core_query_library(core, "lo", 0, 100, 0, 0, 0, 0, nullptr); },
      [&] { return kolo_core_query_library(core, "lov", 0, 100, 0, 0, 0, 0, nullptr); });
}
BENCHMARK(BM_QueryRefineByOneLetter)->Unit(benchmark::kMillisecond);

void BM_QueryCachedSingleWord(benchmark::State& state) {
  kolo_core* core = library().core;
  core->installedCache = kolo::core::buildCommonFilenameWordCache(core->state.songs(), 25000);
  timedQueries(
      state, [&] { core->plainMatches.valid = false; },
      [&] { return kolo_core_query_library(core, "river", 0, 100, 0, 0, 0, 0, nullptr); });
  kolo::core::api::noteLibraryChanged(*core);
}
BENCHMARK(BM_QueryCachedSingleWord)->Unit(benchmark::kMicrosecond);

}  // namespace
