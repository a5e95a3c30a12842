// The rotation at show size: 60 singers, 300 queued songs, 500 performances.
// Targets: rotation refresh p95 < 5 ms, full republish p95 < 15 ms, an
// unchanged estimate tick < 50 us, one singer edit end to end < 8 ms, and
// at most one singer-row announcement per tick while a song plays.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void refreshPublishedState() { state_.refreshPublishedState(); }
  int performanceRows() { return state_.performanceRows(); }
  void forgetHistoryRows() { state_.history_.builtRevision = 0; }
  void tickEstimates() { state_.refreshSingerRowTimes(); }
  void setPosition(double milliseconds) { state_.playback_.positionMilliseconds = milliseconds; }
  void setSongLength(double milliseconds) { state_.loaded_.durationMilliseconds = milliseconds; }
  // The next refresh rebuilds every row as after an edit.
  void forgetBuiltRows() {
    state_.rows_.builtQueueRevision.reset();
    state_.rows_.builtSingerInputs.reset();
  }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

void application() {
  static QTemporaryDir home;
  static int argc = 1;
  static char name[] = "kolo_rotation_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    const QByteArray root = home.path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KOLO_UI_SMOKE_DATA_ROOT"})
      ::setenv(variable, root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

std::unique_ptr<KoloQtQuickOperatorState> showSizedEvent() {
  application();
  // A data root of its own, so no saved event is restored into this one.
  static std::vector<std::unique_ptr<QTemporaryDir>> roots;
  roots.push_back(std::make_unique<QTemporaryDir>());
  ::setenv("KOLO_UI_SMOKE_DATA_ROOT", roots.back()->path().toUtf8().constData(), 1);
  auto state = std::make_unique<KoloQtQuickOperatorState>();
  kolo_core* core = state->coreHandle();
  std::vector<int> singers;
  for (int i = 0; i < 60; ++i) singers.push_back(kolo_core_add_singer(core, QByteArray("Singer ").append(QByteArray::number(i)).constData()));
  std::vector<int> songs;
  for (int i = 0; i < 300; ++i) {
    const QByteArray path = "/media/song" + QByteArray::number(i) + ".mp3";
    songs.push_back(kolo_core_add_song(core, path.constData(), "Title", "Artist", "mp3"));
  }
  for (int i = 0; i < 300; ++i) kolo_core_enqueue_for_singer(core, songs[size_t(i)], singers[size_t(i % 60)]);
  for (int i = 0; i < 500; ++i)
    kolo_core_append_history_entry(core, "/media/old.mp3", "Old", "Band", singers[size_t(i % 60)], "x", 1.7e9 + i);
  OperatorStateTestAccess(*state).refreshPublishedState();
  state->setSelectedSingerIndex(0);
  return state;
}

void reportPercentiles(benchmark::State& state, std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  state.counters["p95_ms"] = samples[size_t(double(samples.size() - 1) * 0.95)];
}

template <class Step>
void timed(benchmark::State& state, Step step) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1000.0);
  }
  reportPercentiles(state, samples);
}

void BM_RotationRefresh(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  timed(state, [&] { operatorState->refreshRotationProjection(); });
}
BENCHMARK(BM_RotationRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_RotationRefreshRebuildingRows(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  OperatorStateTestAccess access(*operatorState);
  timed(state, [&] {
    access.forgetBuiltRows();
    operatorState->refreshRotationProjection();
  });
}
BENCHMARK(BM_RotationRefreshRebuildingRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PublishedStateRefreshRebuildingRows(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  OperatorStateTestAccess access(*operatorState);
  timed(state, [&] {
    access.forgetBuiltRows();
    access.refreshPublishedState();
  });
}
BENCHMARK(BM_PublishedStateRefreshRebuildingRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PublishedStateRefresh(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  OperatorStateTestAccess access(*operatorState);
  timed(state, [&] { access.refreshPublishedState(); });
}
BENCHMARK(BM_PublishedStateRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_UnchangedEstimateTick(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  OperatorStateTestAccess access(*operatorState);
  timed(state, [&] { access.tickEstimates(); });
}
BENCHMARK(BM_UnchangedEstimateTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The history rows of an event with 100,000 performances (2000 shown):
// rebuilt after a change, and asked again with nothing changed.
std::unique_ptr<KoloQtQuickOperatorState> longHistoryEvent() {
  auto state = showSizedEvent();
  kolo_core* core = state->coreHandle();
  for (int i = 0; i < 100000; ++i)
    kolo_core_append_history_entry(core, "/media/old.mp3", "Old", "Band", 0, "Singer", 1.7e9 + i);
  return state;
}

void BM_PerformanceRowsRebuilt(benchmark::State& state) {
  auto operatorState = longHistoryEvent();
  OperatorStateTestAccess access(*operatorState);
  timed(state, [&] {
    access.forgetHistoryRows();
    access.performanceRows();
  });
}
BENCHMARK(BM_PerformanceRowsRebuilt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PerformanceRowsUnchanged(benchmark::State& state) {
  auto operatorState = longHistoryEvent();
  OperatorStateTestAccess access(*operatorState);
  access.performanceRows();
  timed(state, [&] { access.performanceRows(); });
}
BENCHMARK(BM_PerformanceRowsUnchanged)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The window's share of a 2000-row CSV export: checks, rows and the hand-off.
void BM_HistoryExportOnTheWindowThread(benchmark::State& state) {
  auto operatorState = longHistoryEvent();
  static QTemporaryDir out;
  const QString path = out.filePath(QStringLiteral("history.csv"));
  timed(state, [&] { operatorState->exportHistoryCsv(path); });
  QCoreApplication::processEvents();
}
BENCHMARK(BM_HistoryExportOnTheWindowThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Guard, transaction, commit, rotation refresh and publish of one edit.
void BM_SingerEditEndToEnd(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  bool away = false;
  timed(state, [&] {
    away = !away;
    operatorState->updateSingerState(5, away ? QStringLiteral("Away") : QStringLiteral("Ready"));
  });
}
BENCHMARK(BM_SingerEditEndToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// Announcements of the singer rows per one-second tick: paused (position
// still) and playing (position one second on per tick).
void BM_SingerRowAnnouncementsPerTick(benchmark::State& state) {
  auto operatorState = showSizedEvent();
  OperatorStateTestAccess access(*operatorState);
  int announced = 0;
  QObject::connect(operatorState.get(), &KoloQtQuickOperatorState::singerRowsChanged, [&announced] { ++announced; });
  const bool playing = state.range(0) != 0;
  if (playing) {
    operatorState->activateQueueEntry(0);
    access.setSongLength(240000);
  }
  double position = 0;
  int ticks = 0;
  for (auto _ : state) {
    if (playing) access.setPosition(position += 1000);
    access.tickEstimates();
    ++ticks;
  }
  state.counters["announcements_per_tick"] = double(announced) / double(std::max(ticks, 1));
}
BENCHMARK(BM_SingerRowAnnouncementsPerTick)->Arg(0)->Arg(1)->Iterations(120);

}  // namespace
}  // namespace kolo::qtquick
