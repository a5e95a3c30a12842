// Offscreen figure of the operator main window: from loading Main.qml, with
// its stand-ins and compiled QML, to its first rendered frame. Target 600 ms,
// with no QML warning on the way.
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

namespace {

void BM_MainWindowFirstFrame(benchmark::State& state) {
  int warnings = 0;
  for (auto _ : state) {
    QQmlEngine engine;
    kolo::qmltest::installTestContext(&engine);
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
      warnings += errors.size();
    });
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/MainWindowScene.qml")));
    std::unique_ptr<QObject> holder(scene.create());
    if (!holder) {
      state.SkipWithError(scene.errorString().toUtf8().constData());
      return;
    }
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(holder.get(), "load");
    auto* window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) {
      state.SkipWithError("Main.qml yielded no window");
      return;
    }
    QEventLoop frame;
    QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
    QTimer::singleShot(10000, &frame, &QEventLoop::quit);
    frame.exec();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    delete window;
  }
  state.counters["warnings"] = warnings;
}
BENCHMARK(BM_MainWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Each of 100 window widths from 1180 to 3840 px: the bindings and the
// pending layout polish of the whole window. Target 2 ms per width.
void BM_WorkspaceRelayout(benchmark::State& state) {
  QQmlEngine engine;
  kolo::qmltest::installTestContext(&engine);
  QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/MainWindowScene.qml")));
  std::unique_ptr<QObject> holder(scene.create());
  if (!holder) {
    state.SkipWithError(scene.errorString().toUtf8().constData());
    return;
  }
  QMetaObject::invokeMethod(holder.get(), "load");
  std::unique_ptr<QQuickWindow> window(qvariant_cast<QQuickWindow*>(holder->property("window")));
  if (!window) {
    state.SkipWithError("Main.qml yielded no window");
    return;
  }
  window->showNormal();
  const QList<QQuickItem*> items = window->contentItem()->findChildren<QQuickItem*>();
  int step = 0;
  for (auto _ : state) {
    window->setWidth(1180 + (step++ % 100) * (3840 - 1180) / 99);
    for (QQuickItem* item : items) item->ensurePolished();
  }
  state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_WorkspaceRelayout)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
