// Speed targets of the open job: a 100 MB MP3 under 0.4 s, a 100 MB FLAC
// (two identity passes and three tool runs) under 1.0 s, and what one
// ffprobe start costs on its own.
#include "inspection/tool_runner.h"
#include "worker/read_metadata.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

bool encode(const QString& path, const QStringList& input) {
  QProcess ffmpeg;
  ffmpeg.start("/usr/bin/ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + input + QStringList{path});
  return ffmpeg.waitForFinished(600000) && ffmpeg.exitCode() == 0;
}

// About 100 MB: an MP3 padded with zero bytes, which the MP3 path hashes
// but does not decode; white noise FLAC, which barely compresses.
const QString& mp3File() {
  static const QString path = [] {
    const QString file = folder().filePath("big.mp3");
    encode(file, {"-f", "lavfi", "-i", "sine=duration=5"});
    QFile out(file);
    out.open(QIODevice::Append);
    out.write(QByteArray(100 * 1000 * 1000, '\0'));
    return file;
  }();
  return path;
}

const QString& flacFile() {
  static const QString path = [] {
    const QString file = folder().filePath("big.flac");
    encode(file, {"-f", "lavfi", "-i", "anoisesrc=duration=1150:sample_rate=44100:amplitude=0.9", "-ac", "2",
                  "-sample_fmt", "s16"});
    return file;
  }();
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
