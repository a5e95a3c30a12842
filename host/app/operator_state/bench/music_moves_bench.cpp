// One playlist track dropped across 5,000 rows: a single move, saved once.
// Target: < 50 ms of GUI time.
#include "operator_state/operator_state.h"
#include "testing/bench_application.h"

#include <QSettings>

#include <benchmark/benchmark.h>

#include <chrono>

namespace kolo::qtquick {
namespace {

void BM_MoveTrackAcrossFiveThousandRows(benchmark::State& state) {
  ensureBenchApplication();
  QStringList tracks;
  for (int i = 0; i < 5000; ++i) tracks.append(benchHome().filePath(QStringLiteral("music/%1.mp3").arg(i)));
  QSettings().setValue(QStringLiteral("filler/tracks"), tracks);
  KoloQtQuickOperatorState operatorState;
  if (operatorState.fillerTracks().size() != 5000) {
    state.SkipWithError("the playlist did not load");
    return;
  }
  int changed = 0;
  QObject::connect(&operatorState, &KoloQtQuickOperatorState::changed, [&] { ++changed; });
  bool down = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    operatorState.moveFillerTrackTo(down ? 0 : 4999, down ? 4999 : 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    down = !down;
  }
  state.counters["changed_per_move"] = double(changed) / double(state.iterations());
}
BENCHMARK(BM_MoveTrackAcrossFiveThousandRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kolo::qtquick
