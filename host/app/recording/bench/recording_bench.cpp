// FLAC takes of eight silent tracks at level 8 with verification, and bundle
// creation with a large song file already in the page cache.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "multitrack/multitrack_recorder.h"
#include "recording_bundle/bundle_creation.h"

namespace {

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "recording_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// One take of `frames` frames: the encoder's set-up and finish plus the
// final flush, which encodes the frames in one block.
void takeOfEightTracks(benchmark::State& state) {
  application();
  QTemporaryDir dir;
  QList<kolo::qtquick::RecordingSource> sources = kolo::qtquick::recordingSourceList(false, true);
  while (sources.size() < 8) sources.append(sources.first());
  kolo::qtquick::KoloMultitrackRecorder recorder;
  for (auto _ : state) {
    recorder.start({dir.filePath("take.flac"), "flac", sources, 48000, state.range(0)});
    recorder.stop();
  }
  state.counters["frames"] = static_cast<double>(recorder.framesWritten());
}
BENCHMARK(takeOfEightTracks)->Arg(960)->Arg(48000)->Unit(benchmark::kMillisecond);

void bundleWithWarmVideo(benchmark::State& state) {
  application();
  QTemporaryDir dir;
  const QString video = dir.filePath("Song.mp4");
  {
    QFile file(video);
    file.open(QIODevice::WriteOnly);
    const QByteArray block(1 << 20, '\x42');
    for (int i = 0; i < 200; ++i) file.write(block);
  }
  int serial = 0;
  for (auto _ : state) {
    const QString bundle = dir.filePath(QStringLiteral("b%1.kolo").arg(serial++));
    const auto result = kolo::recording::createRecordingBundle(
        {bundle, {{"karaoke-video-Song", "karaoke-video", video}}, kolo::qtquick::recordingSourceList(false, true), 48000});
    if (!result.ok) state.SkipWithError(qPrintable(result.error));
    state.PauseTiming();
    QDir(bundle).removeRecursively();
    state.ResumeTiming();
  }
}
BENCHMARK(bundleWithWarmVideo)->Unit(benchmark::kMillisecond);

}  // namespace
