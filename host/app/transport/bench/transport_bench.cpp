// The transport at show sizes. Targets: rotation step plus advance with
// 10,000 singers < 2 ms; playPause from Loaded on a 60-singer, 300-entry
// event (media stubbed) < 5 ms; progress reports at 1,000/s publish at most
// 10 times a second and take < 20 us each.
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  bool advanceRotation() { return state_.advanceRotation(); }
  void useClock(const qint64* now) {
    state_.playback_.clock = [now] { return *now; };
  }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

// Video without CD+G: the player reads it from disk, so no media job runs.
void addEvent(kolo_core* core, int singers, int songsEach) {
  for (int s = 0; s < singers; ++s) {
    const int singer = kolo_core_add_singer(core, QByteArray("Singer ").append(QByteArray::number(s)).constData());
    for (int i = 0; i < songsEach; ++i) {
      const QByteArray path = "/media/" + QByteArray::number(s) + "-" + QByteArray::number(i) + ".mp4";
      kolo_core_enqueue_for_singer(core, kolo_core_add_song(core, path.constData(), "Song", "Artist", "mp4"), singer);
    }
  }
}

void ensureApplication() {
  static QTemporaryDir home;
  static std::unique_ptr<QGuiApplication> app = [] {
    // Settings written by the runs stay out of the real home.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      ::setenv(name, QFile::encodeName(home.path()).constData(), 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    static int argc = 1;
    static char name[] = "kolo_app_transport_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

struct Show {
  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
  Show() {
    ensureApplication();
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
    state = std::make_unique<KoloQtQuickOperatorState>();
  }
};

void BM_RotationStepAndAdvance(benchmark::State& run) {
  Show show;
  kolo_core* core = show.state->coreHandle();
  addEvent(core, 10000, 1);
  OperatorStateTestAccess access(*show.state);
  for (auto _ : run) {
    if (!access.advanceRotation()) {
      run.PauseTiming();
      for (int s = 0; s < kolo_core_singer_count(core); ++s)
        kolo_core_enqueue_for_singer(core, kolo_core_add_song(core, "/media/again.mp4", "Song", "Artist", "mp4"),
                                     kolo_core_singer_id(core, s));
      run.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RotationStepAndAdvance)->Unit(benchmark::kMicrosecond);

void BM_PlayPauseFromLoaded(benchmark::State& run) {
  Show show;
  addEvent(show.state->coreHandle(), 60, 5);
  show.state->refreshRotationProjection();
  for (auto _ : run) {
    show.state->playPause();
    run.PauseTiming();
    show.state->stopPlayback();
    run.ResumeTiming();
  }
}
BENCHMARK(BM_PlayPauseFromLoaded)->Unit(benchmark::kMicrosecond);

void BM_ProgressReportsWhilePlaying(benchmark::State& run) {
  Show show;
  addEvent(show.state->coreHandle(), 60, 5);
  qint64 now = 0;
  OperatorStateTestAccess(*show.state).useClock(&now);
  show.state->playPause();
  int published = 0;
  QObject::connect(show.state.get(), &KoloQtQuickOperatorState::playbackProgressChanged, [&] { ++published; });
  double position = 0;
  for (auto _ : run) {
    ++now;  // 1,000 reports a second
    position = position >= 3600000 ? 0 : position + 1;
    show.state->updatePlaybackProgress(position, 3600000);
  }
  run.counters["published_per_second"] = benchmark::Counter(published * 1000.0 / double(run.iterations()));
}
BENCHMARK(BM_ProgressReportsWhilePlaying)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kolo::qtquick
