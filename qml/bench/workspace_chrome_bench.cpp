// Offscreen figures of the workspace chrome: the song search overlay opened
// on 250 results must reach its first frame in under 50 ms; the shortcuts
// table rebuilt after an accepted change (45 rows) in under 40 ms.
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

#include <memory>

namespace {

struct ChromeScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;

  ChromeScene() {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/WorkspaceChromeScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load", Q_ARG(QVariant, 250));
    for (const char* name : {"window", "dialog"})
      if (QQuickWindow* shown = window(name)) {
        shown->show();
        timeToFrame(shown, [] {});
      }
  }

  QQuickWindow* window(const char* name) const {
    return holder ? qobject_cast<QQuickWindow*>(qvariant_cast<QObject*>(holder->property(name))) : nullptr;
  }

  // Runs the scene's step and returns the wall time to the window's next frame.
  static double timeToFrame(QQuickWindow* window, const std::function<void()>& step) {
    QEventLoop frame;
    QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
    QTimer::singleShot(2000, &frame, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    step();
    window->requestUpdate();
    frame.exec();
    return clock.nsecsElapsed() / 1e9;
  }
};

void BM_SearchOverlayOpen250(benchmark::State& state) {
  ChromeScene scene;
  QQuickWindow* window = scene.window("window");
  if (!window) {
    state.SkipWithError("the chrome scene did not load");
    return;
  }
  for (auto _ : state) {
    state.SetIterationTime(
        ChromeScene::timeToFrame(window, [&] { QMetaObject::invokeMethod(scene.holder.get(), "openSearch"); }));
    ChromeScene::timeToFrame(window, [&] { QMetaObject::invokeMethod(scene.holder.get(), "closeSearch"); });
  }
}
BENCHMARK(BM_SearchOverlayOpen250)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShortcutsTableRebuild(benchmark::State& state) {
  ChromeScene scene;
  QQuickWindow* dialog = scene.window("dialog");
  if (!dialog) {
    state.SkipWithError("the shortcuts dialog did not load");
    return;
  }
  for (auto _ : state)
    state.SetIterationTime(
        ChromeScene::timeToFrame(dialog, [&] { QMetaObject::invokeMethod(scene.holder.get(), "changeKey"); }));
}
BENCHMARK(BM_ShortcutsTableRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
