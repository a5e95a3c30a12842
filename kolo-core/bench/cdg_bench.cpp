// CD+G replay of a 10-minute stream as a multiple of real time (300 packets/s;
// target: 1,000 times real time or better).
#include "cdg/cdg_packet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr size_t kPackets = 180000;  // 10 minutes at 300 packets per second

std::vector<std::array<uint8_t, 24>> heavy_stream() {
  std::vector<std::array<uint8_t, 24>> stream(kPackets);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, static_cast<uint8_t>(seed >> 16); };
  for (size_t i = 0; i < kPackets; ++i) {
    auto& p = stream[i];
    p.fill(0);
    p[0] = 9;
    const int kind = static_cast<int>(i % 10);
    p[1] = kind < 5 ? 6 : kind < 8 ? 38 : kind == 8 ? 24 : 20;  // tiles, XOR tiles, scrolls
    for (size_t k = 4; k < 20; ++k) p[k] = next();
    if (p[1] == 6 || p[1] == 38) {
      p[6] = next() % 18;
      p[7] = next() % 50;
    }
  }
  return stream;
}

void BM_CdgReplayTenMinutes(benchmark::State& state) {
  const auto stream = heavy_stream();
  std::vector<uint8_t> frame(kolo::cdg::kFrameSize, 0), scratch(kolo::cdg::kFrameSize), palette(48);
  uint8_t flag = 0;
  for (auto _ : state) {
    for (const auto& p : stream) {
      kolo_cdg_apply_packet(p.data(), p.size(), frame.data(), frame.size(), palette.data(), palette.size(),
                            scratch.data(), scratch.size(), &flag);
    }
    benchmark::DoNotOptimize(frame.data());
  }
  // Seconds of stream replayed per second: the multiple of real time.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPackets / 300.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CdgReplayTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
