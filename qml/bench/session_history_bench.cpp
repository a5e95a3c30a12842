// Offscreen figures of the Session History window with 500 sessions and a
// 5,000-row log: one search keystroke (new text and match rows, the visible
// rows marked, the rail's markers placed) to its frame. Targets: median
// under 16 ms with ten matches, under 50 ms with 2,000.
#include "frame_wait.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct SessionHistoryScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;

  SessionHistoryScene() {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine,
                        QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/SessionHistoryScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load");
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) return;
    window->show();
    waitForFrame();
  }
  ~SessionHistoryScene() { delete window; }

  void waitForFrame() { kolo::qmlbench::waitForFrame(window); }

  int markers() {
    QVariant result;
    QMetaObject::invokeMethod(holder.get(), "markers", Q_RETURN_ARG(QVariant, result));
    return result.toInt();
  }
};

void searchKeystroke(benchmark::State& state, const char* kind, const char* word) {
  SessionHistoryScene scene;
  if (!scene.window) {
    state.SkipWithError("the Session History scene did not load");
    return;
  }
  int keystroke = 0;
  std::vector<double> times;
  for (auto _ : state) {
    // Each keystroke adds a letter, so every one is a new search.
    const QString text = QString::fromLatin1(word) + QString(keystroke++ % 2 ? " n" : " ne");
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(scene.holder.get(), "search", Q_ARG(QVariant, QString::fromLatin1(kind)),
                              Q_ARG(QVariant, text));
    scene.waitForFrame();
    times.push_back(clock.nsecsElapsed() / 1e6);
    state.SetIterationTime(times.back() / 1e3);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["markers"] = scene.markers();
}

void BM_SearchKeystrokeTenMatches(benchmark::State& state) { searchKeystroke(state, "few", "song"); }
BENCHMARK(BM_SearchKeystrokeTenMatches)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SearchKeystroke2000Matches(benchmark::State& state) { searchKeystroke(state, "many", "lonely"); }
BENCHMARK(BM_SearchKeystroke2000Matches)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
