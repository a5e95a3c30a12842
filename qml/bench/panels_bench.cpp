// Offscreen figures of the queue and singers panels. The estimate tick of 60
// singers while playing must re-create no singer row and reach its frame in
// under 16 ms; replacing a 100-row queue must reach its frame in under 16 ms.
#include "frame_wait.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

struct PanelsScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;

  explicit PanelsScene(int singers) {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/PanelsScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load", Q_ARG(QVariant, singers));
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) return;
    window->show();
    waitForFrame();
  }

  double waitForFrame() { return kolo::qmlbench::waitForFrame(window); }

  QSet<QObject*> singerRows() const {
    QSet<QObject*> rows;
    for (QQuickItem* item : window->contentItem()->findChildren<QQuickItem*>())
      if (item->objectName().startsWith(QLatin1String("singerRow"))) rows.insert(item);
    return rows;
  }
};

void BM_SingerEstimateTick(benchmark::State& state) {
  PanelsScene scene(60);
  if (!scene.window) {
    state.SkipWithError("the panels scene did not load");
    return;
  }
  int recreated = 0;
  for (auto _ : state) {
    const QSet<QObject*> before = scene.singerRows();
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(scene.holder.get(), "estimateTick");
    scene.waitForFrame();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    for (QObject* row : scene.singerRows())
      if (!before.contains(row)) ++recreated;
  }
  state.counters["recreated_rows"] = recreated;
}
// Ten ticks: ten seconds of a playing show.
BENCHMARK(BM_SingerEstimateTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QueueModelChange100(benchmark::State& state) {
  PanelsScene scene(60);
  if (!scene.window) {
    state.SkipWithError("the panels scene did not load");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(scene.holder.get(), "replaceQueue", Q_ARG(QVariant, 100));
    scene.waitForFrame();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
}
BENCHMARK(BM_QueueModelChange100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
