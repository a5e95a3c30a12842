// Offscreen figures of the expanded playback focal surface: a lyric
// highlight frame and a meter frame must each reach their frame in under
// 16 ms, a highlight change must create no row, and a drag across the 15
// bands must make 15 band calls and one settings write.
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
#include <QMouseEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <QTimer>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Kolo_LyricsPlugin)

namespace {

void sendMouse(QQuickWindow* window, QEvent::Type type, QPointF scenePoint) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, scenePoint, window->mapToGlobal(scenePoint), button, held, Qt::NoModifier);
  QGuiApplication::sendEvent(window, &event);
}

struct PlaybackScene {
  QQmlEngine engine;
  std::unique_ptr<QObject> holder;
  QQuickWindow* window = nullptr;
  QObject* state = nullptr;

  PlaybackScene() {
    // The equaliser presets go through the settings store, which needs a name.
    QCoreApplication::setOrganizationName(QStringLiteral("Kolo"));
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent scene(&engine, QUrl::fromLocalFile(QStringLiteral(KOLO_QML_BENCH_DIR "/PlaybackScene.qml")));
    holder.reset(scene.create());
    if (!holder) return;
    QMetaObject::invokeMethod(holder.get(), "load");
    window = qvariant_cast<QQuickWindow*>(holder->property("window"));
    state = qvariant_cast<QObject*>(holder->property("operatorState"));
    if (!window || !state) return;
    window->show();
    waitForFrame();
  }

  double waitForFrame() { return kolo::qmlbench::waitForFrame(window); }

  QSet<QObject*> named(const QString& name) const {
    QSet<QObject*> found;
    for (QQuickItem* item : window->contentItem()->findChildren<QQuickItem*>())
      if (item->objectName() == name) found.insert(item);
    return found;
  }

  QStringList recorded() {
    QVariant taken;
    QMetaObject::invokeMethod(state, "takeRecorded", Q_RETURN_ARG(QVariant, taken));
    return taken.toStringList();
  }
};

void frameLoop(benchmark::State& state, const char* tick, bool equalizer) {
  PlaybackScene scene;
  if (!scene.window) {
    state.SkipWithError("the playback scene did not load");
    return;
  }
  if (equalizer) {
    QMetaObject::invokeMethod(scene.holder.get(), "showEqualizer");
    scene.waitForFrame();
  }
  double slowest = 0;
  int created = 0;
  for (auto _ : state) {
    const QSet<QObject*> before = scene.named(QStringLiteral("lyricCueText"));
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(scene.holder.get(), tick);
    scene.waitForFrame();
    const double seconds = clock.nsecsElapsed() / 1e9;
    slowest = std::max(slowest, seconds);
    state.SetIterationTime(seconds);
    for (QObject* row : scene.named(QStringLiteral("lyricCueText")))
      if (!before.contains(row)) ++created;
  }
  state.counters["slowest_ms"] = slowest * 1000;
  state.counters["created_rows"] = created;
}

// Three seconds of lyrics at 30 highlight changes a second.
void BM_HighlightFrame(benchmark::State& state) { frameLoop(state, "highlightTick", false); }
BENCHMARK(BM_HighlightFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(90);

// Three seconds of meters at 20 updates a second, on the equaliser view.
void BM_MeterFrame(benchmark::State& state) { frameLoop(state, "meterTick", true); }
BENCHMARK(BM_MeterFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_BandDrag(benchmark::State& state) {
  PlaybackScene scene;
  if (!scene.window) {
    state.SkipWithError("the playback scene did not load");
    return;
  }
  QMetaObject::invokeMethod(scene.holder.get(), "showEqualizer");
  scene.waitForFrame();
  const QSet<QObject*> rows = scene.named(QStringLiteral("equalizerBandRow"));
  if (rows.isEmpty()) {
    state.SkipWithError("no band row");
    return;
  }
  auto* row = qobject_cast<QQuickItem*>(*rows.begin());
  const int y = int(row->height() / 3);
  const double stride = row->width() / 15;
  int bandCalls = 0;
  int writes = 0;
  for (auto _ : state) {
    scene.recorded();
    QStringList earlier;
    QMetaObject::invokeMethod(scene.state, "takeCalls", Q_RETURN_ARG(QStringList, earlier));
    sendMouse(scene.window, QEvent::MouseButtonPress, row->mapToScene(QPointF(stride / 2, y)));
    for (int band = 1; band < 15; ++band)
      sendMouse(scene.window, QEvent::MouseMove, row->mapToScene(QPointF(stride * band + stride / 2, y)));
    sendMouse(scene.window, QEvent::MouseButtonRelease, row->mapToScene(QPointF(stride * 14 + stride / 2, y)));
    scene.waitForFrame();
    bandCalls = int(scene.recorded().filter(QStringLiteral("setEqualizerBandGain")).size());
    QStringList calls;
    QMetaObject::invokeMethod(scene.state, "takeCalls", Q_RETURN_ARG(QStringList, calls));
    writes = int(calls.filter(QStringLiteral("flushControlSettings")).size());
  }
  state.counters["band_calls"] = bandCalls;
  state.counters["settings_writes"] = writes;
}
BENCHMARK(BM_BandDrag)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
