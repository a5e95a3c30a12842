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

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
