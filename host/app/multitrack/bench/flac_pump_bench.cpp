// One pump's encoding work at the largest plan: a 20 ms block of eight
// 16-bit tracks at 48 kHz through the take's FLAC writer (level 8, verify).
// Target: p99 < 2 ms per block.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "multitrack/flac_take_writer.h"

namespace {

void BM_FlacBlockOfEightTracks(benchmark::State& state) {
  constexpr int kChannels = 8;
  constexpr qint64 kFrames = 960;
  QTemporaryDir dir;
  kolo::qtquick::FlacTakeWriter writer;
  if (!writer.open(dir.filePath("take.flac"), kChannels, 48000).isEmpty()) {
    state.SkipWithError("the encoder did not open");
    return;
  }
  // Noise is the encoder's worst case; silence would flatter it.
  std::mt19937 random(7);
  QByteArray block(kFrames * kChannels * 2, Qt::Uninitialized);
  for (char& byte : block) byte = static_cast<char>(random());
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(writer.write(block, kFrames));
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  writer.finish();
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
  state.counters["worst_ms"] = samples.back();
}
BENCHMARK(BM_FlacBlockOfEightTracks)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace
