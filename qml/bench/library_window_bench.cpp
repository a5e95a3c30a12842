// Offscreen figures of the library window. A 1,000-row page must reach its
// first frame within 100 ms of the rows changing, building rows only within
// the list's cache; Ctrl+A on it, with the selection map rebuilt, within
// 16 ms; ten fast keystrokes must give one search, 50 ms after the last.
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
#include <QKeyEvent>
#include <QTimer>

#include <memory>

namespace {

void pump(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void typeLetter(QWindow* window, char letter) {
  const QString text(QChar::fromLatin1(letter));
  const int key = Qt::Key_A + (letter - 'a');
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QGuiApplication::sendEvent(window, &press);
  QGuiApplication::sendEvent(window, &release);
}

struct LibraryScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;

  LibraryScene() {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/LibraryScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load");
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    if (!window) return;
    window->show();
    waitForFrame();
  }
  ~LibraryScene() { delete window; }

  double waitForFrame() { return kolo::qmlbench::waitForFrame(window); }

  void call(const char* name, const QVariant& arg = QVariant()) {
    if (arg.isValid())
      QMetaObject::invokeMethod(holder.get(), name, Q_ARG(QVariant, arg));
    else
      QMetaObject::invokeMethod(holder.get(), name);
  }

  int intResult(const char* name) {
    QVariant result;
    QMetaObject::invokeMethod(holder.get(), name, Q_RETURN_ARG(QVariant, result));
    return result.toInt();
  }
};

void BM_Page1000ToFirstFrame(benchmark::State& state) {
  LibraryScene scene;
  if (!scene.window) {
    state.SkipWithError("the library scene did not load");
    return;
  }
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    scene.call("publish", 1000);
    scene.waitForFrame();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["rows_built"] = scene.intResult("rowItems");
}
BENCHMARK(BM_Page1000ToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectPage1000(benchmark::State& state) {
  LibraryScene scene;
  if (!scene.window) {
    state.SkipWithError("the library scene did not load");
    return;
  }
  scene.call("publish", 1000);
  scene.waitForFrame();
  QObject* window = scene.window;
  for (auto _ : state) {
    window->setProperty("selectedRows", QVariantList{});
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(window, "selectLibraryPage");
    const double selected = clock.nsecsElapsed() / 1e9;
    state.SetIterationTime(selected);
    benchmark::DoNotOptimize(window->property("selectedRowMap"));
  }
}
BENCHMARK(BM_SelectPage1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Time from the last of ten keystrokes to the one search they cause.
void BM_TenKeystrokesOneSearch(benchmark::State& state) {
  LibraryScene scene;
  if (!scene.window) {
    state.SkipWithError("the library scene did not load");
    return;
  }
  auto* field = qvariant_cast<QQuickItem*>(scene.window->property("searchField"));
  if (!field) {
    state.SkipWithError("no search field");
    return;
  }
  int searches = 0;
  for (auto _ : state) {
    field->setProperty("text", QString());
    field->forceActiveFocus();
    pump(120);
    scene.intResult("searchCount");
    for (int key = 0; key < 10; ++key) typeLetter(scene.window, char('a' + key));
    QElapsedTimer clock;
    clock.start();
    int seen = 0;
    while (seen == 0 && clock.elapsed() < 2000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      seen = scene.intResult("searchCount");
    }
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    pump(120);
    searches += seen + scene.intResult("searchCount");
  }
  state.counters["searches_per_burst"] = benchmark::Counter(searches, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenKeystrokesOneSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
