// Frame intervals of the dashboard at 1280 x 820, idle and during history
// playback, with the landscape's MSAA at medium quality and off. Run under
// xvfb-run with QT_QPA_PLATFORM=xcb (Quick 3D draws nothing offscreen).
// Targets: median interval at most 33 ms, 95th percentile at most 50 ms.
#include "model/pulse_analytics_model.h"
#include "startup/pulse_startup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kolo::pulse {
namespace {

constexpr double kSeconds = 8.0;  // a playback of the default history lasts about 8.8 s

QQuickWindow* dashboardWindow = nullptr;
PulseAnalyticsModel* analytics = nullptr;

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Keeps the window rendering for kSeconds and returns the frame intervals in ms.
std::vector<double> frameIntervals() {
  QMutex mutex;
  std::vector<double> intervals;
  QElapsedTimer clock;
  qint64 last = -1;
  clock.start();
  // With the threaded render loop frameSwapped comes from the render thread.
  const auto connection = QObject::connect(
      dashboardWindow, &QQuickWindow::frameSwapped, dashboardWindow,
      [&] {
        {
          const QMutexLocker lock(&mutex);
          const qint64 now = clock.nsecsElapsed();
          if (last >= 0) intervals.push_back(static_cast<double>(now - last) / 1e6);
          last = now;
        }
        QMetaObject::invokeMethod(dashboardWindow, &QQuickWindow::update, Qt::QueuedConnection);
      },
      Qt::DirectConnection);
  dashboardWindow->update();
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(kSeconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(connection);
  const QMutexLocker lock(&mutex);
  return intervals;
}

void setMsaa(bool on) {
  auto* view = dashboardWindow->findChild<QQuickItem*>("landscapeView");
  auto* environment = view->property("environment").value<QObject*>();
  environment->setProperty("antialiasingMode", on ? 2 /* MSAA */ : 0 /* none */);
}

void BM_FrameIntervals(benchmark::State& state, bool playback, bool msaa) {
  setMsaa(msaa);
  std::vector<double> intervals;
  for (auto _ : state) {
    if (playback) {
      analytics->setVisibleSessionCount(1);
      dashboardWindow->setProperty("playingHistory", true);
    }
    intervals = frameIntervals();
    dashboardWindow->setProperty("playingHistory", false);
    analytics->showAllSessions();
    state.SetIterationTime(kSeconds);
  }
  state.counters["frames"] = static_cast<double>(intervals.size());
  state.counters["median_ms"] = percentile(intervals, 0.5);
  state.counters["p95_ms"] = percentile(intervals, 0.95);
}

BENCHMARK_CAPTURE(BM_FrameIntervals, idle_msaa_medium, false, true)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_FrameIntervals, playback_msaa_medium, true, true)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_FrameIntervals, idle_msaa_off, false, false)->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_FrameIntervals, playback_msaa_off, true, false)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace kolo::pulse

int main(int argc, char** argv) {
  using namespace kolo::pulse;
  qputenv("QSG_RENDER_LOOP", "threaded");
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  registerPulseTypes();
  const auto model = std::make_unique<PulseAnalyticsModel>();
  const auto engine = std::make_unique<QQmlApplicationEngine>();
  dashboardWindow = loadDashboard(*engine, model.get());
  if (!dashboardWindow) return 1;
  analytics = model.get();
  dashboardWindow->show();
  {
    QEventLoop settle;  // first projection applied, spheres made
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
