// The marquee line read at show size: 60 singers and 300 queued songs; the
// audience window reads it after every change. Targets: median < 0.5 ms,
// p99 < 2 ms.
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include "api/kolo_core.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace kolo::qtquick {
namespace {

void BM_AudienceMarqueeTextAtShowSize(benchmark::State& state) {
  ensureBenchApplication();
  KoloQtQuickOperatorState operatorState;
  kolo_core* core = operatorState.coreHandle();
  std::vector<int> singers;
  for (int i = 0; i < 60; ++i)
    singers.push_back(kolo_core_add_singer(core, QByteArray("Singer ").append(QByteArray::number(i)).constData()));
  for (int i = 0; i < 300; ++i) {
    const QByteArray path = "/media/song" + QByteArray::number(i) + ".mp3";
    const int song = kolo_core_add_song(core, path.constData(), "Title", "Artist", "mp3");
    kolo_core_enqueue_for_singer(core, song, singers[size_t(i % 60)]);
  }
  operatorState.setSelectedSingerIndex(0);
  operatorState.setAudienceMarqueeSingerCount(20);
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(operatorState.audienceMarqueeText());
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}
BENCHMARK(BM_AudienceMarqueeTextAtShowSize)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace kolo::qtquick
