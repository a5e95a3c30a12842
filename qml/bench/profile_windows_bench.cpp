// Offscreen first-show figures of the profile windows: the profiles window
// with 51 profiles, the venues window with 100 venues and Session Properties
// with 2000 history rows must each reach their first frame within 150 ms,
// with no QML warning on the way.
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace {

struct ProfilesScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  int warnings = 0;

  ProfilesScene() {
    kolo::qmltest::installTestContext(&engine);
    QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
      warnings += static_cast<int>(errors.size());
    });
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/ProfilesScene.qml")));
    holder.reset(scene.create());
  }

  // Wall time from the open call to the new window's first swapped frame.
  double openToFirstFrame(const char* open, int rows) {
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(holder.get(), open, Q_ARG(QVariant, rows));
    auto* window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) return -1;
    QEventLoop frame;
    QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
    QTimer::singleShot(2000, &frame, &QEventLoop::quit);
    window->requestUpdate();
    frame.exec();
    return clock.nsecsElapsed() / 1e9;
  }
};

void firstShow(benchmark::State& state, const char* open) {
  ProfilesScene scene;
  if (!scene.holder) {
    state.SkipWithError("the profiles scene did not load");
    return;
  }
  for (auto _ : state) {
    const double seconds = scene.openToFirstFrame(open, static_cast<int>(state.range(0)));
    if (seconds < 0) {
      state.SkipWithError("the window did not open");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["qml_warnings"] = scene.warnings;
}

void BM_ProfilesWindowFirstShow(benchmark::State& state) { firstShow(state, "openProfiles"); }
void BM_VenuesWindowFirstShow(benchmark::State& state) { firstShow(state, "openVenues"); }
void BM_SessionWindowFirstShow(benchmark::State& state) { firstShow(state, "openSession"); }

BENCHMARK(BM_ProfilesWindowFirstShow)->Arg(51)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_VenuesWindowFirstShow)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SessionWindowFirstShow)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
