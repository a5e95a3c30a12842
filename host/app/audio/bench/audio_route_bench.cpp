// Throughput of the processing chain and cost of handing a buffer over.
// Real-time factor = seconds of audio per second of work (counter "x_realtime").
#include "audio/audio_handoff.h"
#include "audio/pcm_chain.h"

#include <QAudioFormat>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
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

// Target: p99 below 20 us while a worker thread keeps taking buffers.
void BM_EnqueueDecodedBuffer(benchmark::State& state) {
  AudioHandoff handoff;
  handoff.installWake([] {});
  QAudioFormat format;
  format.setSampleRate(kRate);
  format.setChannelCount(kChannels);
  format.setSampleFormat(QAudioFormat::Float);
  const QAudioBuffer buffer(QByteArray(1024 * kChannels * 4, '\0'), format);
  std::atomic<bool> running{true};
  std::thread worker([&] {
    while (running) {
      handoff.takeHandoffWork();
      handoff.endServicePass();
    }
  });
  std::vector<double> microseconds;
  microseconds.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = AudioClock::now();
    const bool admitted = handoff.enqueueDecodedBuffer(buffer);
    microseconds.push_back(std::chrono::duration<double, std::micro>(AudioClock::now() - start).count());
    // Far faster than a decoder: the 2 s bound fills, so start again.
    if (!admitted) handoff.reset();
  }
  running = false;
  worker.join();
  if (microseconds.empty()) return;
  std::sort(microseconds.begin(), microseconds.end());
  state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}

BENCHMARK(BM_ChainLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnqueueDecodedBuffer)->Unit(benchmark::kMicrosecond)->Iterations(200000);

}  // namespace
}  // namespace kolo::qtquick
