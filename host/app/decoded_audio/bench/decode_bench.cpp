// MP3 decoding through the tap's decoder. Target: at least 100 times real time.
// Needs an MP3 of some length: KOLO_BENCH_MP3, else one made by ffmpeg.
#include "decoded_audio/audio_stream_decoder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kolo::qtquick {
namespace {

QByteArray benchmarkMp3() {
  if (const QByteArray path = qgetenv("KOLO_BENCH_MP3"); !path.isEmpty()) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("tone.mp3"));
  QProcess::execute(QStringLiteral("ffmpeg"),
                    {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=60:sample_rate=44100", "-ac",
                     "2", "-b:a", "192k", out});
  QFile file(out);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_DecodeMp3(benchmark::State& state) {
  const QByteArray bytes = benchmarkMp3();
  if (bytes.isEmpty()) {
    state.SkipWithError("no MP3 to decode");
    return;
  }
  double audioSeconds = 0;
  for (auto _ : state) {
    auto decoder = AudioStreamDecoder::openBytes(bytes, 0, nullptr);
    if (!decoder) {
      state.SkipWithError("the MP3 did not open");
      return;
    }
    while (auto chunk = decoder->next()) audioSeconds += static_cast<double>(chunk->frames()) / chunk->sampleRate;
  }
  state.counters["x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DecodeMp3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kolo::qtquick
