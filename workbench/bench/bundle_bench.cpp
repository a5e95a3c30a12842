// Speed targets of recording bundles: opening a 10-minute bundle with an
// 8-channel FLAC capture and an MP3 original under 25 s, its preview render
// with EQ on two tracks under 20 s, the EQ of 15 active bands at 100x real
// time or better, and a copy save of a 2 GiB bundle under 50 s.
#include "bench_files.h"
#include "bundle/bundle_eq.h"
#include "bundle/bundle_mix.h"
#include "bundle/bundle_open.h"
#include "bundle/bundle_save.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace sonmill;

// A saved bundle of noise on 8 channels (about 390 MB of FLAC), an MP3
// original and `padding` extra bytes in analysis/.
QString tenMinuteBundle(const QString& name, qint64 padding) {
  const QString root = bench::folder().filePath(name);
  QDir().mkpath(root + "/capture");
  QDir().mkpath(root + "/original-media");
  QDir().mkpath(root + "/analysis");
  const QString capture = root + "/capture/dry.flac";
  bench::encode(capture, {"-f", "lavfi", "-i", "anoisesrc=duration=600:sample_rate=48000:amplitude=0.05", "-filter_complex",
                          "[0:a]asplit=8[a][b][c][d][e][f][g][h];[a][b][c][d][e][f][g][h]amerge=inputs=8", "-c:a", "flac"});
  bench::encode(root + "/original-media/song.mp3", {"-f", "lavfi", "-i", "sine=duration=600", "-af", "volume=0.1"});
  QFile filler(root + "/analysis/filler.bin");
  filler.open(QIODevice::WriteOnly);
  const QByteArray chunk(1 << 20, 'f');
  for (qint64 written = 0; written < padding; written += chunk.size()) filler.write(chunk);
  filler.close();
  kolo::json::Value tracks = kolo::json::Value::array();
  for (int c = 0; c < 8; ++c)
    tracks.push_back({{"id", "mic-" + std::to_string(c)}, {"name", "Mic"}, {"ordinal", c}, {"captured", true}});
  const kolo::json::Value manifest = {
      {"schema", "ca.calderinedigital.kolo.recording-bundle"}, {"schemaVersion", 1}, {"status", "saved"},
      {"capture", {{"path", "capture/dry.flac"}, {"channelCount", 8}}},
      {"originalAssets", kolo::json::Value::array({{{"role", "karaoke-audio"}, {"bundlePath", "original-media/song.mp3"},
                                                    {"fileName", "song.mp3"}}})},
      {"tracks", tracks}};
  writeBundleJson(root + "/manifest.json", manifest);
  return root;
}

const BundleModel& openedBundle() {
  static const BundleModel bundle = openRecordingBundle(tenMinuteBundle("ten.kolo", 0), nullptr).bundle;
  return bundle;
}

void BM_OpenTenMinuteBundle(benchmark::State& state) {
  const QString root = openedBundle().rootPath;
  for (auto _ : state) {
    const BundleResult result = openRecordingBundle(root, nullptr);
    if (!result.ok) state.SkipWithError(result.message.toUtf8().constData());
  }
}
BENCHMARK(BM_OpenTenMinuteBundle)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PreviewWithEqOnTwoTracks(benchmark::State& state) {
  const BundleModel& bundle = openedBundle();
  BundleEditPlan plan = bundle.plan;
  for (const int track : {1, 2}) plan.mix[track].eqPoints = {{0, QList<double>(15, -3.0)}, {300000, QList<double>(15, -1.0)}};
  int run = 0;
  for (auto _ : state) {
    const AudioJobResult result =
        renderBundleMix(bundle, plan, bench::folder().filePath(QStringLiteral("mix-%1.wav").arg(run++)), false, nullptr);
    if (!result.ok) state.SkipWithError(result.message.toUtf8().constData());
  }
}
BENCHMARK(BM_PreviewWithEqOnTwoTracks)->Unit(benchmark::kSecond)->Iterations(1);

// The EQ stage of one captured track alone: decode of its channel plus the
// equaliser, the part of the preview that grows with EQ'd tracks.
void BM_StageOneEqTrack(benchmark::State& state) {
  const BundleModel& bundle = openedBundle();
  TrackMix mix;
  mix.eqPoints = {{0, QList<double>(15, -3.0)}};
  int run = 0;
  for (auto _ : state) {
    QString message;
    const QString stage = bench::folder().filePath(QStringLiteral("stage-%1.f32").arg(run++));
    if (!stageTrackEq(bundle, bundle.tracks[1], mix, stage, nullptr, message))
      state.SkipWithError(message.toUtf8().constData());
    QFile::remove(stage);
  }
}
BENCHMARK(BM_StageOneEqTrack)->Unit(benchmark::kSecond)->Iterations(1);

// Real-time factor: seconds of 48 kHz stereo equalised per second of work.
void BM_EqFifteenActiveBands(benchmark::State& state) {
  constexpr std::size_t kFrames = 48000 * 10;
  std::vector<float> samples(kFrames * 2);
  for (std::size_t i = 0; i < kFrames; ++i)
    samples[2 * i] = samples[2 * i + 1] = static_cast<float>(0.2 * std::sin(i * 0.05));
  BundleEqProcessor eq;
  eq.configure(48000, 2, {3, -3, 2, -2, 1, -1, 4, -4, 2, -2, 3, -3, 1, -1, 2});
  for (auto _ : state) {
    std::vector<float> block = samples;
    eq.process(block.data(), kFrames, 2);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["realtime"] = benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EqFifteenActiveBands)->Unit(benchmark::kMillisecond);

void BM_SaveCopyOfTwoGibibytes(benchmark::State& state) {
  const QString root = tenMinuteBundle("large.kolo", (qint64{2} << 30) - 400 * 1000 * 1000);
  const BundleResult opened = openRecordingBundle(root, nullptr);
  if (!opened.ok) {
    state.SkipWithError(opened.message.toUtf8().constData());
    return;
  }
  int run = 0;
  for (auto _ : state) {
    const BundleResult saved = saveBundleCopy(opened.bundle, opened.bundle.plan,
                                              bench::folder().filePath(QStringLiteral("copy-%1.kolo").arg(run++)), nullptr);
    if (!saved.ok) state.SkipWithError(saved.message.toUtf8().constData());
  }
}
BENCHMARK(BM_SaveCopyOfTwoGibibytes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
