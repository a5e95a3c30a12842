// The frame-swap handler runs on the render thread every frame: target below
// 1 µs a call and no allocation, also once the sample ring is full.
#include "frame_pacing/frame_pacing.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

void BM_RecordFrameSwap(benchmark::State& state) {
  KoloFramePacing::Window record;
  record.active = std::make_shared<const std::atomic<bool>>(true);
  record.exposed = true;
  record.samples.reserve(KoloFramePacing::kCapacityPerWindow);
  std::int64_t now = 1;
  const long before = allocations.load();
  for (auto _ : state) {
    now += 16666667;
    KoloFramePacing::recordFrameSwap(record, now);
  }
  state.counters["allocations"] = static_cast<double>(allocations.load() - before);
  state.counters["overwritten"] = static_cast<double>(record.overwrittenSamples);
}
BENCHMARK(BM_RecordFrameSwap)->Iterations(1000000);

}  // namespace
