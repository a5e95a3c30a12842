// Speed targets of the audio edit: the waveform of a 10-minute 44.1 kHz
// stereo MP3 under 2 s, its export with 3 spans, gain and fades to FLAC under
// 5 s, and any edit of 64 spans, or a spectrum column, under 1 ms.
#include "bench_files.h"
#include "editor/audio_pipelines.h"
#include "editor/spectrum_accumulator.h"
#include "inspection/technical_properties.h"
#include "worker/sha256.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const sonmill::FileSnapshot& tenMinuteMp3() {
  static const sonmill::FileSnapshot snapshot = [] {
    sonmill::FileSnapshot s;
    s.path = sonmill::bench::folder().filePath("ten-minutes.mp3");
    sonmill::bench::encode(s.path, {"-f", "lavfi", "-i", "sine=frequency=440:duration=600:sample_rate=44100", "-ac", "2"});
    QFile file(s.path);
    file.open(QIODevice::ReadOnly);
    s.identity = sonmill::Sha256::hash(file.readAll());
    s.technical = sonmill::inspectTechnicalProperties(s.path, nullptr);
    return s;
  }();
  return snapshot;
}

void BM_WaveformOfTenMinutes(benchmark::State& state) {
  const sonmill::FileSnapshot& source = tenMinuteMp3();
  for (auto _ : state) {
    const sonmill::AudioJobResult result = sonmill::buildWaveform(source.path, source.identity, nullptr, -1);
    if (!result.ok) state.SkipWithError(result.message.toUtf8().constData());
  }
}
BENCHMARK(BM_WaveformOfTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportTenMinutesToFlac(benchmark::State& state) {
  const sonmill::FileSnapshot& source = tenMinuteMp3();
  int run = 0;
  for (auto _ : state) {
    const QString out = sonmill::bench::folder().filePath(QStringLiteral("export-%1.flac").arg(run++));
    const sonmill::AudioJobResult result = sonmill::renderAudio(
        source, {}, {{0, 100000}, {200000, 400000}, {450000, 590000}}, {-3, 500, 2000}, out, nullptr);
    if (!result.ok) state.SkipWithError(result.message.toUtf8().constData());
  }
}
BENCHMARK(BM_ExportTenMinutesToFlac)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReplaceIn64Spans(benchmark::State& state) {
  QList<sonmill::EditSpan> spans;
  for (int i = 0; i < 64; ++i) spans.append({i * 1000, i * 1000 + 500});
  for (auto _ : state) {
    benchmark::DoNotOptimize(sonmill::replaceOutputRange(spans, 7250, 20250, {{100, 400}}));
    benchmark::DoNotOptimize(sonmill::buildEditFilterGraph(spans, {-1, 100, 100}));
  }
}
BENCHMARK(BM_ReplaceIn64Spans)->Unit(benchmark::kMicrosecond);

void BM_SpectrumOfOneSecondStereo(benchmark::State& state) {
  for (auto _ : state) {
    sonmill::SpectrumAccumulator spectrum(2, 48000, 48000);
    for (int64_t i = 0; i < 96000; ++i) spectrum.feed(i, static_cast<float>(i % 97) / 97.0F);
    benchmark::DoNotOptimize(spectrum.result());
  }
}
BENCHMARK(BM_SpectrumOfOneSecondStereo)->Unit(benchmark::kMillisecond);

}  // namespace
