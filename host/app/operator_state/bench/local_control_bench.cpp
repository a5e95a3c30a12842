// A tool asking a running operator state for "state" over the local control
// socket, one connection after another. Target: p99 < 2 ms over 1,000
// sequential connections.
#include "operator_state/operator_state.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace kolo::qtquick {
namespace {

void BM_LocalControlStateRoundTrip(benchmark::State& state) {
  static QTemporaryDir home;
  static int argc = 1;
  static char name[] = "kolo_local_control_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    const QByteArray root = home.path().toUtf8();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "KOLO_UI_SMOKE_DATA_ROOT"})
      ::setenv(variable, root.constData(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_MEDIA_BACKEND", "ffmpeg", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  KoloQtQuickOperatorState operatorState;
  QFile file(QDir(home.path()).filePath(QStringLiteral("runtime-control.json")));
  file.open(QIODevice::ReadOnly);
  const QJsonObject descriptor = QJsonDocument::fromJson(file.readAll()).object();
  const QString server = descriptor.value(QStringLiteral("fullServerName")).toString();
  const QByteArray request = QJsonDocument(QJsonObject{{QStringLiteral("command"), QStringLiteral("state")},
                                                       {QStringLiteral("token"), descriptor.value("token")}})
                                 .toJson(QJsonDocument::Compact) +
                             '\n';
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QLocalSocket client;
    client.connectToServer(server);
    client.write(request);
    QByteArray reply;
    while (client.state() != QLocalSocket::UnconnectedState) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      reply += client.readAll();
    }
    reply += client.readAll();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!reply.contains("\"statusCode\":200")) state.SkipWithError("no state reply");
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  if (!milliseconds.empty()) {
    state.counters["p50_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
  }
}
BENCHMARK(BM_LocalControlStateRoundTrip)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
