// CD+G on the render thread: render plus copy of one screen (target p99 below
// 2 ms), a backward seek (below 2 ms), and load with seek checkpoints of a
// ten-minute file (below 100 ms).
#include "media_handles/kolo_media_handles.h"

#include "../tests/playback/cdg_fixture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kolo::qtquick::testing;

// Ten minutes of packets: 180,000, tiles redrawn throughout.
QString tenMinuteFile(QTemporaryDir& folder) {
  const QString path = folder.filePath(QStringLiteral("long.cdg"));
  std::string bytes = cdgStream(900);
  const std::string block = cdgStream(300, 300);
  while (bytes.size() < 180000u * 24) bytes += block;
  writeCdg(path, bytes);
  return path;
}

int neverCancel(void*) { return 0; }

void BM_CdgLoadWithCheckpoints(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = tenMinuteFile(folder);
  for (auto _ : state) {
    auto renderer = loadCdg(path);
    benchmark::DoNotOptimize(kolo_cdg_renderer_prepare_seek_checkpoints(renderer.get(), &neverCancel, nullptr));
  }
}
BENCHMARK(BM_CdgLoadWithCheckpoints)->Unit(benchmark::kMillisecond);

void BM_CdgRenderAndCopy(benchmark::State& state) {
  QTemporaryDir folder;
  auto renderer = loadCdg(tenMinuteFile(folder));
  kolo_cdg_renderer_prepare_seek_checkpoints(renderer.get(), &neverCancel, nullptr);
  double seconds = 0;
  for (auto _ : state) {
    seconds += 1.0 / 30;  // one frame slot
    kolo_cdg_renderer_render_to(renderer.get(), seconds);
    QImage image(kolo_cdg_renderer_pixels(renderer.get()), 300, 216, 1200, QImage::Format_RGBA8888);
    benchmark::DoNotOptimize(image.copy());
  }
}
BENCHMARK(BM_CdgRenderAndCopy)->Iterations(9000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_CdgBackwardSeek(benchmark::State& state) {
  QTemporaryDir folder;
  auto renderer = loadCdg(tenMinuteFile(folder));
  kolo_cdg_renderer_prepare_seek_checkpoints(renderer.get(), &neverCancel, nullptr);
  bool late = true;
  for (auto _ : state) {
    kolo_cdg_renderer_render_to(renderer.get(), late ? 590.0 : 301.7);
    late = !late;
  }
}
BENCHMARK(BM_CdgBackwardSeek)->Unit(benchmark::kMicrosecond);

}  // namespace
