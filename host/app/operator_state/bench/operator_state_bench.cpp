// Building the operator state with its member stand-ins on the offscreen
// platform, up to the "Startup.QtQuickShell" sample (target: < 250 ms), and
// tearing it down again. Runs in a temporary home and data root.
#include "operator_state/operator_state.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir& home() {
  static QTemporaryDir dir;
  return dir;
}

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "kolo_operator_state_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    const QByteArray root = home().path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      ::setenv(variable, root.constData(), 1);
    }
    ::setenv("KOLO_UI_SMOKE_DATA_ROOT", root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  return *app;
}

void BM_OperatorStateConstruction(benchmark::State& state) {
  application();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto operatorState = std::make_unique<kolo::qtquick::KoloQtQuickOperatorState>();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    operatorState.reset();
  }
}
BENCHMARK(BM_OperatorStateConstruction)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OperatorStateTeardown(benchmark::State& state) {
  application();
  for (auto _ : state) {
    auto operatorState = std::make_unique<kolo::qtquick::KoloQtQuickOperatorState>();
    const auto start = std::chrono::steady_clock::now();
    operatorState.reset();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_OperatorStateTeardown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
