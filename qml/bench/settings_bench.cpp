// Figures of the settings window, offscreen: the first opening with 15 panes,
// 45 shortcut rows and 32 overlays to its first frame within 500 ms, without
// warnings; one typed search character within 8 ms; a whole drag of the
// common-word cache size causing one save.
#include "frame_wait.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace {

struct SettingsScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;
  int warnings = 0;

  SettingsScene() {
    kolo::qmltest::installTestContext(&engine);
    QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
      warnings += static_cast<int>(list.size());
    });
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/SettingsScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "open");
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (window) waitForFrame();
  }
  ~SettingsScene() { delete window; }

  void waitForFrame() { kolo::qmlbench::waitForFrame(window); }

  QVariant call(const char* name, int argument) {
    QVariant result;
    QMetaObject::invokeMethod(holder.get(), name, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result;
  }
};

void BM_FirstOpening(benchmark::State& state) {
  int warnings = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    SettingsScene scene;
    if (!scene.window) {
      state.SkipWithError("the settings scene did not load");
      return;
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    warnings = scene.warnings;
  }
  state.counters["warnings"] = warnings;
}
BENCHMARK(BM_FirstOpening)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TypedSearchCharacter(benchmark::State& state) {
  SettingsScene scene;
  if (!scene.window) {
    state.SkipWithError("the settings scene did not load");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    scene.call("typeCharacter", 1);
    scene.waitForFrame();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_TypedSearchCharacter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_CacheSizeDrag(benchmark::State& state) {
  SettingsScene scene;
  if (!scene.window) {
    state.SkipWithError("the settings scene did not load");
    return;
  }
  int saves = 0;
  for (auto _ : state) saves = scene.call("dragCacheSize", 499).toInt();
  state.counters["saves"] = saves;
}
BENCHMARK(BM_CacheSizeDrag)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
