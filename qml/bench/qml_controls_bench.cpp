// Offscreen figures of the shared controls: creating 1000 buttons, 200 combo
// boxes and 500 list rows; restyling them when the eight colour roles change;
// frames rendered by an idle window in one second.
#include "support/fake_operator_state.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace {

QByteArray controlsQml(int buttons, int combos, int rows) {
  return QStringLiteral(R"(
import QtQuick
import KoloQtQuick

Window {
    width: 1200
    height: 900
    Item {
        anchors.fill: parent
        Repeater { model: %1; OperatorButton { text: "Button " + index } }
        Repeater { model: %2; OperatorComboBox { model: ["One", "Two", "Three"] } }
        Repeater { model: %3; HoverRow { width: 60; height: 20; rowIndex: index } }
    }
}
)")
      .arg(buttons)
      .arg(combos)
      .arg(rows)
      .toUtf8();
}

struct Scene {
  QQmlEngine engine;
  std::unique_ptr<QQmlComponent> component;

  explicit Scene(int buttons = 1000, int combos = 200, int rows = 500) {
    kolo::qmltest::installTestContext(&engine);
    component = std::make_unique<QQmlComponent>(&engine);
    component->setData(controlsQml(buttons, combos, rows), QUrl(QStringLiteral("qrc:/bench/Controls.qml")));
  }

  std::unique_ptr<QObject> create() { return std::unique_ptr<QObject>(component->create()); }

  QObject* operatorState() {
    return engine.rootContext()->contextProperty("operatorState").value<QObject*>();
  }
};

// Target: 250 ms for the whole set; the arguments split it by control.
void BM_CreateControls(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
              static_cast<int>(state.range(2)));
  for (auto _ : state) {
    auto root = scene.create();
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateControls)
    ->Args({1000, 200, 500})
    ->Args({1000, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 500})
    ->Unit(benchmark::kMillisecond);

// Target: 30 ms for one change of the eight colour roles, announced once.
void BM_ChangeColourRoles(benchmark::State& state) {
  Scene scene;
  auto root = scene.create();
  auto* fake = static_cast<kolo::qmltest::FakeOperatorState*>(scene.operatorState());
  const QStringList first{"#1B1D22", "#22252B", "#101216", "#252D3A", "#4F9BFF", "#363B44", "#F4F5F7", "#AEB5BF"};
  const QStringList second{"#F2F2F2", "#FFFFFF", "#E4E4E4", "#CFE0FF", "#1E5BD8", "#B0B4BA", "#141414", "#51565D"};
  bool alternate = false;
  for (auto _ : state) {
    const QStringList& roles = alternate ? second : first;
    alternate = !alternate;
    fake->surfaceColor = roles[0];
    fake->raisedColor = roles[1];
    fake->sunkenSurfaceColor = roles[2];
    fake->selectionColor = roles[3];
    fake->accentColor = roles[4];
    fake->borderColor = roles[5];
    fake->textPrimaryColor = roles[6];
    fake->textSecondaryColor = roles[7];
    emit fake->appearanceChanged();
  }
}
BENCHMARK(BM_ChangeColourRoles)->Unit(benchmark::kMillisecond);

// Target: no frame while nothing changes.
void BM_IdleFramesPerSecond(benchmark::State& state) {
  Scene scene;
  auto root = scene.create();
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  window->show();
  int frames = 0;
  QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  for (auto _ : state) {
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    frames = 0;
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_IdleFramesPerSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
