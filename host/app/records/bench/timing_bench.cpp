// Recording a timing sample runs for every rendered CD+G frame.
#include "records/timing_metrics.h"

#include <benchmark/benchmark.h>

namespace kolo::records {
namespace {

void BM_RecordTimingSample(benchmark::State& state) {
  TimingMetrics metrics;
  const QString labels[] = {QStringLiteral("Playback.CDGRender"), QStringLiteral("Refresh.PublishedState"),
                            QStringLiteral("Library.PageQuery")};
  const QString detail = QStringLiteral("worker decode and copy");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(recordTimingSample(metrics, true, labels[i++ % 3], 1.25, detail));
  }
}
BENCHMARK(BM_RecordTimingSample);

}  // namespace
}  // namespace kolo::records
