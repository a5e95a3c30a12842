// Figures of the tool windows, offscreen unless a platform is set: 300
// soundboard clips to their first frame within 150 ms, renaming one clip
// (tile heights measured again) within 16 ms, 10,000 preflight problems to
// their first frame within 200 ms. Under xvfb-run with QT_QPA_PLATFORM=xcb,
// the p99 frame interval while scrolling the problems must stay below 17 ms.
#include "frame_wait.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct ToolWindowsScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;

  explicit ToolWindowsScene(const char* loader) {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/ToolWindowsScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), loader);
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) return;
    window->show();
    waitForFrame();
  }
  ~ToolWindowsScene() { delete window; }

  void waitForFrame() { kolo::qmlbench::waitForFrame(window); }

  QVariant call(const char* name, int argument) {
    QVariant result;
    QMetaObject::invokeMethod(holder.get(), name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result;
  }

  // Time from a call to the frame that shows its result.
  double timedToFrame(const char* name, int argument) {
    QElapsedTimer clock;
    clock.start();
    call(name, argument);
    waitForFrame();
    return clock.nsecsElapsed() / 1e9;
  }
};

bool loaded(benchmark::State& state, const ToolWindowsScene& scene) {
  if (!scene.window) state.SkipWithError("the window scene did not load");
  return scene.window != nullptr;
}

// From an empty window to the frame showing `count` entries.
void timeFromEmpty(benchmark::State& state, const char* loader, const char* publisher, int count) {
  ToolWindowsScene scene(loader);
  if (!loaded(state, scene)) return;
  for (auto _ : state) {
    scene.call(publisher, 0);
    scene.waitForFrame();
    state.SetIterationTime(scene.timedToFrame(publisher, count));
  }
}

void BM_Soundboard300ClipsToFirstFrame(benchmark::State& state) {
  timeFromEmpty(state, "loadSoundboard", "publishClips", 300);
}
BENCHMARK(BM_Soundboard300ClipsToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SoundboardRenameOneClip(benchmark::State& state) {
  ToolWindowsScene scene("loadSoundboard");
  if (!loaded(state, scene)) return;
  scene.call("publishClips", 300);
  scene.waitForFrame();
  for (auto _ : state) state.SetIterationTime(scene.timedToFrame("renameClip", 150));
}
BENCHMARK(BM_SoundboardRenameOneClip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Preflight10000IssuesToFirstFrame(benchmark::State& state) {
  timeFromEmpty(state, "loadPreflight", "publishIssues", 10000);
}
BENCHMARK(BM_Preflight10000IssuesToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Frame intervals while the list scrolls by 40 px a frame; reports the p99.
void BM_PreflightScrollFrames(benchmark::State& state) {
  ToolWindowsScene scene("loadPreflight");
  if (!loaded(state, scene)) return;
  scene.call("publishIssues", 10000);
  scene.waitForFrame();
  std::vector<double> intervals;
  for (auto _ : state) {
    const double seconds = scene.timedToFrame("scrollIssues", 40);
    intervals.push_back(seconds);
    state.SetIterationTime(seconds);
  }
  std::sort(intervals.begin(), intervals.end());
  if (!intervals.empty())
    state.counters["p99_ms"] = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)] * 1e3;
}
BENCHMARK(BM_PreflightScrollFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
