#include "audio/pcm_chain.h"

#include "audio/pcm_effects.h"
#include "audio/pcm_equalizer.h"
#include "rejection/request_admission.h"
#include "settings/parameter_checks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kolo::qtquick {

namespace {

constexpr uint64_t kMaxBlockSamples = (uint64_t{1} << 62) - 1;

bool formatAdmitted(uint64_t rate, uint64_t channels, uint64_t frames) {
  return core::admitPcmGeometry(core::PcmGeometry{rate, channels, 4, frames, frames * channels * 4});
}

void designFromRequestedGains(PcmProcessor& p) {
  designEqualizer(p.equalizer, p.sampleRate, static_cast<int>(p.channelCount), p.requestedGains);
}

void drainStretchedAudio(PcmProcessor& p) {
  const uint32_t ready = p.timeStretch.numSamples();
  p.stretchedBlock.resize(size_t{ready} * p.channelCount);
  const uint32_t received = ready > 0 ? p.timeStretch.receiveSamples(p.stretchedBlock.data(), ready) : 0;
  p.stretchedBlock.resize(size_t{received} * p.channelCount);
  p.receivedOutputFrames += received;
  for (float& sample : p.stretchedBlock) sample = sanitizeSample(sample);
}

}  // namespace

void configurePcmProcessor(PcmProcessor& p, uint32_t sampleRate, uint32_t channels) {
  if (sampleRate == p.sampleRate && channels == p.channelCount) return;
  if (!core::admitPcmGeometry(core::PcmGeometry{sampleRate, channels, 4, 0, 0})) {
    throw std::invalid_argument("Unsupported PCM format");
  }
  resetPcmProcessor(p);
  try {
    p.timeStretch.setSampleRate(sampleRate);
    p.timeStretch.setChannels(channels);
  } catch (const std::runtime_error&) {
    // The time stretch stops at 192 kHz, below the formats admitted above.
    throw std::invalid_argument("Unsupported PCM format");
  }
  p.sampleRate = sampleRate;
  p.channelCount = channels;
  p.timeStretch.setTempo(p.tempo);
  p.timeStretch.setPitchSemiTones(p.keySemitones);
  designFromRequestedGains(p);
  allocateEffectBuffers(p);
}

void resetPcmProcessor(PcmProcessor& p) {
  p.timeStretch.clear();
  for (EqualizerChannelState& channel : p.equalizer.channels) {
    for (EqualizerBandState& band : channel.bands) {
      band.coefficients = band.targetCoefficients;
      band.rampSamplesRemaining = 0;
      band.x1 = band.x2 = band.y1 = band.y2 = 0.0;
    }
  }
  rebuildActiveBands(p.equalizer);
  clearEffectState(p);
  p.expectedOutputFrames = 0.0;
  p.receivedOutputFrames = 0;
}

void applyTempoAndKey(PcmProcessor& p, double tempo, int key, std::span<const double> gains) {
  p.tempo = std::clamp(std::isfinite(tempo) ? tempo : 1.0, 0.5, 1.5);
  p.keySemitones = std::clamp(key, -6, 6);
  p.timeStretch.setTempo(p.tempo);
  p.timeStretch.setPitchSemiTones(p.keySemitones);
  for (size_t i = 0; i < p.requestedGains.size(); ++i) {
    p.requestedGains[i] = kolo_audio_param_clamp(KOLO_AUDIO_LEVEL, i < gains.size() ? gains[i] : 0.0, 0.0);
  }
  if (p.sampleRate != 0) designFromRequestedGains(p);
}

void applyEffectParameters(PcmProcessor& p, const EffectParameters& values) {
  p.effects = clampEffectParameters(values);
}

void processPcmBlock(PcmProcessor& p, std::span<const float> samples, std::vector<float>& output) {
  output.clear();
  if (p.channelCount == 0 || samples.size() % p.channelCount != 0) throw std::invalid_argument("Incomplete PCM frame");
  const uint64_t frames = samples.size() / p.channelCount;
  if (frames == 0) return;
  if (samples.size() > kMaxBlockSamples || !formatAdmitted(p.sampleRate, p.channelCount, frames)) {
    throw std::invalid_argument("PCM block exceeds processor frame limit");
  }
  if (p.equalizedBlock.size() < samples.size()) p.equalizedBlock.resize(samples.size());
  runEqualizer(p.equalizer, p.channelCount, samples, p.equalizedBlock);
  p.expectedOutputFrames += static_cast<double>(frames) / p.tempo;
  p.timeStretch.putSamples(p.equalizedBlock.data(), static_cast<uint32_t>(frames));
  drainStretchedAudio(p);
  runEffects(p, p.stretchedBlock, output);
}

void flushPcmProcessor(PcmProcessor& p, std::vector<float>& output) {
  output.clear();
  if (p.channelCount == 0) return;
  p.timeStretch.flush();
  drainStretchedAudio(p);
  runEffects(p, p.stretchedBlock, output);
  renderEffectTail(p, output);
}

}  // namespace kolo::qtquick
