// Throughput of the processing chain and cost of handing a buffer over.
// Real-time factor = seconds of audio per second of work (counter "x_realtime").
#include "audio/audio_handoff.h"
#include "audio/pcm_chain.h"

#include <QAudioFormat>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace kolo::qtquick {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kChannels = 2;
constexpr size_t kBlockFrames = 4096;

std::vector<float> music() {
  std::vector<float> out(kBlockFrames * kChannels);
  for (size_t f = 0; f < kBlockFrames; ++f) {
    const double t = static_cast<double>(f) / kRate;
    const float v = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 220 * t) +
                                       0.2 * std::sin(2 * std::numbers::pi * 3300 * t));
    out[f * 2] = v;
    out[f * 2 + 1] = -v;
  }
  return out;
}

void runChain(benchmark::State& state, bool loaded) {
  PcmProcessor processor;
  std::array<double, 20> gains{};
  if (loaded) {
    for (int i = 0; i < 15; ++i) gains[i] = (i % 2 ? 4.0 : -3.0);
  }
  applyTempoAndKey(processor, loaded ? 1.25 : 1.0, loaded ? 2 : 0, gains);
  configurePcmProcessor(processor, kRate, kChannels);
  EffectParameters effects;
  if (loaded) {
    effects.echoMix = 0.2;
    effects.reverbMix = 0.2;
    effects.chorusMix = 0.15;
  }
  applyEffectParameters(processor, effects);
  const std::vector<float> block = music();
  std::vector<float> out;
  for (auto _ : state) {
    processPcmBlock(processor, block, out);
    benchmark::DoNotOptimize(out.data());
  }
  const double audioSeconds = static_cast<double>(state.iterations()) * kBlockFrames / kRate;
  state.counters["x_realtime"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

// Target: at least 50 times real time.
void BM_ChainLoaded(benchmark::State& state) { runChain(state, true); }
// Target: at least 200 times real time.
void BM_ChainFlat(benchmark::State& state) { runChain(state, false); }

// Target: p99 below 20 us with the worker busy; the mean is reported here,
// the repetitions show the spread.
void BM_EnqueueDecodedBuffer(benchmark::State& state) {
  AudioHandoff handoff;
  handoff.installWake([] {});
  QAudioFormat format;
  format.setSampleRate(kRate);
  format.setChannelCount(kChannels);
  format.setSampleFormat(QAudioFormat::Float);
  const QAudioBuffer buffer(QByteArray(1024 * kChannels * 4, '\0'), format);
  int queued = 0;
  for (auto _ : state) {
    if (!handoff.enqueueDecodedBuffer(buffer)) {
      state.SkipWithError("buffer refused");
      return;
    }
    if (++queued == 64) {  // a consumer keeping up, outside the timing
      state.PauseTiming();
      while (queued > 0) {
        handoff.takeHandoffWork();
        --queued;
      }
      state.ResumeTiming();
    }
  }
}

BENCHMARK(BM_ChainLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnqueueDecodedBuffer)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
}  // namespace kolo::qtquick
