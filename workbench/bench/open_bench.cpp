// Speed targets of the open job: a 100 MB MP3 under 0.4 s, a 100 MB FLAC
// (two identity passes and three tool runs) under 1.0 s, and what one
// ffprobe start costs on its own.
#include "bench_files.h"
#include "inspection/tool_runner.h"
#include "worker/read_metadata.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const QString& mp3File() { return sonmill::bench::paddedMp3(); }

const QString& flacFile() {
  static const QString path = sonmill::bench::noiseFlac("big.flac", 1150);
  return path;
}

void Open(benchmark::State& state, const QString& path) {
  const auto cancel = std::make_shared<sonmill::JobCancelFlag>(false);
  state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
  for (auto _ : state) {
    const sonmill::FileResult result = sonmill::readMetadata(path, cancel);
    if (!result.ok) state.SkipWithError(result.message.toStdString().c_str());
  }
}

void OpenMp3_100MB(benchmark::State& state) { Open(state, mp3File()); }
BENCHMARK(OpenMp3_100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenFlac_100MB(benchmark::State& state) { Open(state, flacFile()); }
BENCHMARK(OpenFlac_100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void ToolStartCost(benchmark::State& state) {
  const QString ffprobe = sonmill::findInspectionTool("ffprobe");
  for (auto _ : state) {
    const sonmill::ToolRun run = sonmill::runInspectionTool(ffprobe, {"-v", "error", "-version"}, {}, nullptr);
    if (!run.succeeded()) state.SkipWithError("ffprobe did not run");
  }
}
BENCHMARK(ToolStartCost)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
