// CD+G rendering at 25 frames per second through a 10-minute stream (target:
// 600 times real time or better), and a seek from 60 s back to 10 s (target:
// under 2 ms).
#include "cdg_render/cdg_renderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr size_t kPackets = 180000;  // 10 minutes at 300 packets per second

std::vector<uint8_t> busyStream() {
  std::vector<uint8_t> bytes(kPackets * 24, 0);
  uint32_t seed = 4242;
  for (size_t i = 0; i < kPackets; ++i) {
    uint8_t* p = bytes.data() + i * 24;
    seed = seed * 1103515245u + 12345u;
    p[0] = 9;
    p[1] = i % 10 < 6 ? 6 : i % 10 < 9 ? 38 : 24;
    for (size_t k = 4; k < 20; ++k) p[k] = static_cast<uint8_t>((seed >> (k % 17)) & 0x3F);
    p[6] = static_cast<uint8_t>((seed >> 8) % 18);
    p[7] = static_cast<uint8_t>((seed >> 16) % 50);
  }
  return bytes;
}

void BM_RenderTenMinutesAt25Fps(benchmark::State& state) {
  const std::vector<uint8_t> stream = busyStream();
  for (auto _ : state) {
    kolo::core::CdgRenderer renderer;
    renderer.loadData(stream);
    for (int frame = 0; frame < 600 * 25; ++frame) renderer.renderTo(frame / 25.0);
    benchmark::DoNotOptimize(renderer.frameSerial());
  }
  state.counters["x_real_time"] = benchmark::Counter(600.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderTenMinutesAt25Fps)->Unit(benchmark::kMillisecond);

void BM_SeekSixtyToTen(benchmark::State& state) {
  kolo::core::CdgRenderer renderer;
  renderer.loadData(busyStream());
  renderer.prepareSeekCheckpoints({});
  for (auto _ : state) {
    state.PauseTiming();
    renderer.renderTo(60);
    state.ResumeTiming();
    renderer.renderTo(10);
  }
}
BENCHMARK(BM_SeekSixtyToTen)->Unit(benchmark::kMicrosecond);

}  // namespace
