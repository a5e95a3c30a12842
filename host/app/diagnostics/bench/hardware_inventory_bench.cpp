// captureHardwareInventory runs on the GUI thread every 10 s: the first call
// of a process (target below 150 ms) and warm calls (p99 below 5 ms).
#include "diagnostics/hardware_inventory.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "hardware_inventory_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  static QGuiApplication app(argc, argv);
}

double millisecondsOf(const std::chrono::steady_clock::duration& elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Registered first, so it measures the first capture of the process.
void BM_CaptureFirst(benchmark::State& state) {
  ensureApplication();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(captureHardwareInventory());
    state.counters["first_ms"] = millisecondsOf(std::chrono::steady_clock::now() - start);
  }
}
BENCHMARK(BM_CaptureFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CaptureWarm(benchmark::State& state) {
  ensureApplication();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(captureHardwareInventory());
    samples.push_back(millisecondsOf(std::chrono::steady_clock::now() - start));
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_CaptureWarm)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
