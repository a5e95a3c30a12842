// Target: republishing the statistics while the history is unchanged (after
// every change of the show) < 20 us, with a full list of kept snapshots.
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include "api/kolo_core.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void rebuild() { state_.rebuildStatisticsRows(); }
  bool computing() const { return state_.statistics_.computing || !state_.statistics_.loaded; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

void BM_RebuildStatisticsRowsWithAnUnchangedHistory(benchmark::State& state) {
  ensureBenchApplication();
  KoloQtQuickOperatorState operatorState;
  OperatorStateTestAccess access(operatorState);
  for (int i = 0; i < 2000; ++i)
    kolo_core_append_history_entry(operatorState.coreHandle(), "/m/a.mp3", "Song", "Band", 0, "Ann",
                                   1700000000.0 + i);
  for (int i = 0; i < 500; ++i) operatorState.captureStatisticsSnapshotNow();
  access.rebuild();
  while (access.computing()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  access.rebuild();
  for (auto _ : state) access.rebuild();
}
BENCHMARK(BM_RebuildStatisticsRowsWithAnUnchangedHistory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolo::qtquick
