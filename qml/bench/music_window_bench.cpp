// Offscreen figures of the music panel and window with a 10,000-track
// playlist: opening the window must reach its first frame in under 300 ms,
// and a progress tick must create no row.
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

bool waitForFrame(QQuickWindow* window) {
  QEventLoop frame;
  bool swapped = false;
  QObject::connect(window, &QQuickWindow::frameSwapped, &frame, [&] {
    swapped = true;
    frame.quit();
  });
  QTimer::singleShot(5000, &frame, &QEventLoop::quit);
  window->requestUpdate();
  frame.exec();
  return swapped;
}

struct MusicScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* mainWindow = nullptr;
  QQuickWindow* musicWindow = nullptr;

  explicit MusicScene(int tracks) {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/MusicScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load", Q_ARG(QVariant, tracks));
    mainWindow = qvariant_cast<QQuickWindow*>(holder->property("window"));
    auto* panel = qvariant_cast<QObject*>(holder->property("panel"));
    if (!mainWindow || !panel) return;
    musicWindow = qvariant_cast<QQuickWindow*>(panel->property("musicWindow"));
    waitForFrame(mainWindow);
  }

  QSet<QObject*> rows(QQuickWindow* window) const {
    QSet<QObject*> found;
    for (QQuickItem* item : window->contentItem()->findChildren<QQuickItem*>())
      if (item->inherits("QQuickRectangle") && item->property("rowIndex").isValid()) found.insert(item);
    return found;
  }
};

void BM_OpenMusicWindowWithTenThousandTracks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MusicScene scene(10000);
    if (!scene.musicWindow) {
      state.SkipWithError("the music scene did not load");
      return;
    }
    state.ResumeTiming();
    QElapsedTimer clock;
    clock.start();
    scene.musicWindow->show();
    if (!waitForFrame(scene.musicWindow)) {
      state.SkipWithError("the music window drew no frame");
      return;
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    state.PauseTiming();
    scene.musicWindow->hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMusicWindowWithTenThousandTracks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProgressTickWithTheWindowOpen(benchmark::State& state) {
  MusicScene scene(10000);
  if (!scene.musicWindow) {
    state.SkipWithError("the music scene did not load");
    return;
  }
  scene.musicWindow->show();
  waitForFrame(scene.musicWindow);
  int tick = 0;
  int created = 0;
  for (auto _ : state) {
    const QSet<QObject*> before = scene.rows(scene.musicWindow) + scene.rows(scene.mainWindow);
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(scene.holder.get(), "progressTick", Q_ARG(QVariant, ++tick));
    waitForFrame(scene.musicWindow);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    for (QObject* row : scene.rows(scene.musicWindow) + scene.rows(scene.mainWindow))
      if (!before.contains(row)) ++created;
  }
  state.counters["created_rows"] = created;
}
// Ten ticks: one second of a playing deck.
BENCHMARK(BM_ProgressTickWithTheWindowOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
