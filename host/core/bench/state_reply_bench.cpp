// The "state" reply of an event with 1000 singers, 1000 queued entries and
// 1000 history entries (target: under 3 ms).
#include "dispatch/state_reply.h"
#include "library_fixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StateReplyThousands(benchmark::State& bench) {
  kolo::core::EventState state;
  for (const kolo::core::SongRecord& song : kolo::core::bench::syntheticLibrary(2000)) state.upsertSong(song);
  for (int i = 0; i < 1000; ++i) {
    const int32_t singer = state.addSinger(std::to_string(i).append(" singer"));
    state.enqueueForSinger(1 + i, singer);
    state.restoreHistoryEntry(1001 + i, singer, "Earlier singer", 1765470000.0 + i);
  }
  for (auto _ : bench) {
    auto reply = kolo::core::eventStateJson(state, nullptr);
    benchmark::DoNotOptimize(reply);
  }
}
BENCHMARK(BM_StateReplyThousands)->Unit(benchmark::kMillisecond);

}  // namespace
