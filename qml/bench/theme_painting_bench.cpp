// Offscreen figures of the theme painters on the software renderer: one
// paint of a full-screen texture, one restyle of the window's materials after
// a theme change, one paint of the animated scanner frame.
#include "support/fake_operator_state.h"
#include "support/test_context.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <memory>

namespace {

struct Scene {
  using FakeState = kolo::qmltest::FakeOperatorState;

  QQmlEngine engine;
  std::unique_ptr<QQuickWindow> window;

  explicit Scene(const QString& body) {
    kolo::qmltest::installTestContext(&engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport KoloQtQuick\n"
                                     "Window { width: 1920; height: 1080; visible: true\n%1\n}")
                          .arg(body)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/bench/ThemePainting.qml")));
    window.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) qFatal("%s", qPrintable(component.errorString()));
    render();
  }

  FakeState* operatorState() {
    return engine.rootContext()->contextProperty("operatorState").value<FakeState*>();
  }

  QObject* named(const char* name) {
    QObject* found = window->findChild<QObject*>(QLatin1String(name));
    if (!found) found = window->contentItem()->findChild<QObject*>(QLatin1String(name));
    if (!found) qFatal("no %s in the scene", name);
    return found;
  }

  // Canvases paint while the window prepares a frame.
  void render() {
    QCoreApplication::processEvents();
    window->grabWindow();
  }
};

// The frame alone, to subtract from the figures below.
void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(QStringLiteral("Rectangle { objectName: \"plain\"; anchors.fill: parent }"));
  QObject* plain = scene.named("plain");
  int flip = 0;
  for (auto _ : state) {
    plain->setProperty("color", (++flip % 2) ? QStringLiteral("#101010") : QStringLiteral("#202020"));
    scene.render();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// Targets: graphiteDust and midnightMist at 1920x1080 with a rail of 6 below
// 8 ms at scale 1 and below 40 ms at scale 0.25.
void BM_TexturePaint(benchmark::State& state, const char* texture) {
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  Scene scene(QStringLiteral("ThemeTexture { objectName: \"texture\"; anchors.fill: parent; texture: \"%1\"; "
                             "strength: 1; contrast: 1; rail: 6; patternScale: %2 }")
                  .arg(QLatin1String(texture))
                  .arg(scale));
  QObject* painter = scene.named("texture");
  int flip = 0;
  for (auto _ : state) {
    // A header height within the rail repaints the same pixels.
    painter->setProperty("headerHeight", (++flip % 2) * 3);
    QMetaObject::invokeMethod(painter, "requestPaint");
    scene.render();
  }
}
// An id without a pattern: the canvas's own clear, clip, erase and upload.
BENCHMARK_CAPTURE(BM_TexturePaint, noPattern, "noPattern")->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TexturePaint, graphiteDust, "graphiteDust")->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TexturePaint, midnightMist, "midnightMist")->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

// Target: below 100 ms for a theme change to repaint every material of a
// window as busy as the operator's (panels, cards and 60 buttons).
void BM_ThemeChangeRepaint(benchmark::State& state) {
  Scene scene(QStringLiteral(R"(
    Grid {
        anchors.fill: parent
        columns: 10
        Repeater { model: 6; ThemeMaterial { width: 190; height: 520; cacheLayer: true; materialLayer: "base" } }
        Repeater { model: 60; OperatorButton { text: "Button " + index } }
        Repeater { model: 20; OperatorSurface { width: 180; height: 60 } }
    })"));
  const char* presets[] = {"fifties", "lcars"};
  int flip = 0;
  for (auto _ : state) {
    scene.operatorState()->applyTheme(QLatin1String(presets[++flip % 2]));
    scene.render();
  }
}
BENCHMARK(BM_ThemeChangeRepaint)->Unit(benchmark::kMillisecond);

// Target: at most 4 ms for one frame of the scanner console.
void BM_KnightRiderFramePaint(benchmark::State& state) {
  Scene scene(QStringLiteral("ThemeFrame { objectName: \"frame\"; anchors.fill: parent }"));
  scene.operatorState()->applyTheme(QStringLiteral("knightRider"));
  QObject* frame = scene.named("frame");
  double phase = 0;
  for (auto _ : state) {
    phase = phase > 0.9 ? 0 : phase + 0.05;
    frame->setProperty("animationPhase", phase);
    scene.render();
  }
}
BENCHMARK(BM_KnightRiderFramePaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
