// The QR code of addresses that need versions 1 to 10 at 1024 px (target:
// < 2 ms each) and the PDF placard (target: < 250 ms).
#include "qr_code/qr_placard.h"
#include "qr_code/qr_render.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kolo::qtquick {
namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "kolo_qr_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  return *app;
}

// Byte-mode capacities at level M grow with the version; these lengths land on 1 and 10.
void BM_QrImage1024(benchmark::State& state) {
  const QString url = QStringLiteral("http://") + QString(static_cast<int>(state.range(0)), QLatin1Char('k')) +
                      QStringLiteral("/");
  for (auto _ : state) benchmark::DoNotOptimize(renderQrImage(url, 1024));
}
BENCHMARK(BM_QrImage1024)->Arg(4)->Arg(40)->Arg(120)->Arg(205)->Unit(benchmark::kMillisecond);

void BM_QrPlacardPdf(benchmark::State& state) {
  application();
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    benchmark::DoNotOptimize(writeQrPlacardPdf(buffer, QStringLiteral("http://kolo.local:8080/")));
  }
}
BENCHMARK(BM_QrPlacardPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
