// The update readiness the application object asks on every swapped frame
// until it may confirm a start. Target: under 5 µs a call.
#include "operator_state/operator_state.h"

#include "testing/bench_application.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

void BM_UpdateBlockReasonOnAnIdleShow(benchmark::State& state) {
  ensureBenchApplication();
  // A data root of its own: an earlier run's saved show would be protected.
  const QTemporaryDir dataRoot;
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", dataRoot.path().toUtf8());
  KoloQtQuickOperatorState operatorState;
  while (operatorState.outstandingTaskCount() > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!operatorState.updateBlockReason().isEmpty()) state.SkipWithError("the show is not idle");
  for (auto _ : state) benchmark::DoNotOptimize(operatorState.updateBlockReason());
}
BENCHMARK(BM_UpdateBlockReasonOnAnIdleShow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolo::qtquick
