// A time step that keeps the rows on show, over 5,000 cues: target p99 below
// 20 µs (the benchmark reports the mean of each repetition).
#include "lyrics_projection/lyric_projection.h"

#include <benchmark/benchmark.h>

namespace {

QVariantList manyCues(int count) {
  QVariantList cues;
  for (int i = 0; i < count; ++i) {
    QVariantList words;
    for (int w = 0; w < 4; ++w)
      words.append(QVariantMap{{QStringLiteral("text"), QStringLiteral("word ")},
                               {QStringLiteral("startMs"), i * 3000.0 + w * 500.0},
                               {QStringLiteral("hasEnd"), false}});
    cues.append(QVariantMap{{QStringLiteral("text"), QStringLiteral("word word word word ")},
                            {QStringLiteral("voice"), QString()},
                            {QStringLiteral("startMs"), i * 3000.0},
                            {QStringLiteral("hasEnd"), true},
                            {QStringLiteral("endMs"), i * 3000.0 + 2500.0},
                            {QStringLiteral("words"), words}});
  }
  return cues;
}

void BM_ProjectionStepKeepingKeys(benchmark::State& state) {
  kolo::qtquick::KoloLyricProjection projection;
  projection.setCues(manyCues(5000));
  // Inside the last word of a line near the middle: every step keeps the keys.
  double time = 2500 * 3000.0 + 1600.0;
  for (auto _ : state) {
    time = time == 2500 * 3000.0 + 1600.0 ? 2500 * 3000.0 + 1700.0 : 2500 * 3000.0 + 1600.0;
    projection.setSourceTime(time);
    benchmark::DoNotOptimize(projection.selectionRevision());
  }
  state.counters["visitedNodes"] = projection.visitedNodes();
}
BENCHMARK(BM_ProjectionStepKeepingKeys)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
