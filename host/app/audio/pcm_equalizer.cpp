#include "audio/pcm_equalizer.h"

#include "settings/parameter_checks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolo::qtquick {

namespace {

constexpr int kMaxChannelStates = 16;
constexpr double kFlatGainDb = 0.01;

std::array<double, 5> peakingCoefficients(double gainDb, double frequency, double rate) {
  if (std::fabs(gainDb) < kFlatGainDb) return {1, 0, 0, 0, 0};
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * std::numbers::pi * frequency / rate;
  const double alpha = std::sin(w) / 2.4;
  const double n = 1.0 + alpha / a;
  return {(1.0 + alpha * a) / n, -2.0 * std::cos(w) / n, (1.0 - alpha * a) / n, -2.0 * std::cos(w) / n,
          (1.0 - alpha / a) / n};
}

void clearMemories(EqualizerBandState& band) { band.x1 = band.x2 = band.y1 = band.y2 = 0.0; }

bool isActive(const EqualizerBandState& band) { return !band.flat || band.rampSamplesRemaining > 0; }

}  // namespace

void rebuildActiveBands(PcmEqualizer& equalizer) {
  equalizer.active = false;
  for (EqualizerChannelState& channel : equalizer.channels) {
    channel.activeBandCount = 0;
    for (uint64_t b = 0; b < channel.bands.size(); ++b) {
      if (isActive(channel.bands[b])) channel.activeBands[channel.activeBandCount++] = b;
    }
    equalizer.active = equalizer.active || channel.activeBandCount > 0;
  }
}

void designEqualizer(PcmEqualizer& equalizer, double rate, int channels, std::span<const double> gains) {
  const double designRate = kolo_audio_param_clamp(KOLO_AUDIO_SAMPLE_RATE, rate, rate);
  const size_t channelStates = static_cast<size_t>(std::clamp(channels, 1, kMaxChannelStates));
  const bool full = !equalizer.configured || equalizer.channels.size() != channelStates ||
                    designRate != equalizer.sampleRate;
  std::array<double, equalizerStageBandCount> wanted{};
  for (int i = 0; i < equalizerStageBandCount; ++i) {
    wanted[i] = kolo_audio_param_clamp(KOLO_AUDIO_LEVEL, i < static_cast<int>(gains.size()) ? gains[i] : 0.0, 0.0);
  }
  if (!full && wanted == equalizer.appliedGains) return;
  equalizer.sampleRate = designRate;
  equalizer.channels.resize(channelStates);
  const uint64_t smoothing =
      full ? 0 : static_cast<uint64_t>(std::clamp(std::trunc(designRate * 0.01), 1.0, 48000.0));
  for (EqualizerChannelState& channel : equalizer.channels) {
    for (int i = 0; i < equalizerStageBandCount; ++i) {
      if (!full && wanted[i] == equalizer.appliedGains[i]) continue;
      EqualizerBandState& band = channel.bands[i];
      const bool wasActive = isActive(band);
      const std::array<double, 5> oldTargets = band.targetCoefficients;
      const double frequency =
          kolo_audio_param_clamp(KOLO_AUDIO_FILTER_FREQUENCY, equalizerCentreFrequencies[i], designRate);
      band.targetCoefficients = peakingCoefficients(wanted[i], frequency, designRate);
      band.flat = std::fabs(wanted[i]) < kFlatGainDb;
      if (band.targetCoefficients != band.coefficients) {
        if (smoothing == 0) {
          band.coefficients = band.targetCoefficients;
          band.rampSamplesRemaining = 0;
        } else {
          band.rampSamplesRemaining = smoothing;
          for (int k = 0; k < 5; ++k) {
            band.rampSteps[k] = (band.targetCoefficients[k] - band.coefficients[k]) / static_cast<double>(smoothing);
          }
        }
      } else {
        band.rampSamplesRemaining = 0;
        band.coefficients = band.targetCoefficients;
      }
      if (wasActive && isActive(band) && band.targetCoefficients != oldTargets) clearMemories(band);
    }
    if (full) {
      for (EqualizerBandState& band : channel.bands) {
        band.coefficients = band.targetCoefficients;
        band.rampSamplesRemaining = 0;
        clearMemories(band);
      }
    }
  }
  rebuildActiveBands(equalizer);
  equalizer.appliedGains = wanted;
  equalizer.configured = true;
}

double processEqualizerSample(EqualizerBandState& band, double x) {
  x = sanitizeSample(x);
  if (band.rampSamplesRemaining > 0) {
    if (--band.rampSamplesRemaining == 0) {
      band.coefficients = band.targetCoefficients;
    } else {
      for (int k = 0; k < 5; ++k) band.coefficients[k] += band.rampSteps[k];
    }
  }
  if (band.flat && band.rampSamplesRemaining == 0) {
    clearMemories(band);
    return x;
  }
  const auto& c = band.coefficients;
  const double y = c[0] * x + c[1] * band.x1 + c[2] * band.x2 - c[3] * band.y1 - c[4] * band.y2;
  if (!std::isfinite(y)) {
    band.coefficients = band.targetCoefficients;
    band.rampSamplesRemaining = 0;
    clearMemories(band);
    return 0.0;
  }
  band.x2 = band.x1;
  band.x1 = x;
  band.y2 = band.y1;
  band.y1 = y;
  return std::clamp(y, -1.0, 1.0);
}

void runEqualizer(PcmEqualizer& equalizer, uint32_t configuredChannels, std::span<const float> samples,
                  std::span<float> out) {
  const size_t states = equalizer.channels.size();
  const size_t channels = std::max<size_t>(1, std::min<size_t>(states, std::max<uint32_t>(configuredChannels, 1)));
  const size_t frames = std::min(samples.size(), out.size()) / channels;
  if (!equalizer.active) {
    for (size_t i = 0; i < frames * channels; ++i) out[i] = sanitizeSample(samples[i]);
    return;
  }
  for (size_t f = 0; f < frames; ++f) {
    for (size_t c = 0; c < channels; ++c) {
      EqualizerChannelState& state = equalizer.channels[std::min(c, states - 1)];
      double x = sanitizeSample(samples[f * channels + c]);
      uint64_t kept = 0;
      for (uint64_t k = 0; k < state.activeBandCount; ++k) {
        EqualizerBandState& band = state.bands[state.activeBands[k]];
        x = processEqualizerSample(band, x);
        if (isActive(band)) state.activeBands[kept++] = state.activeBands[k];
      }
      if (kept != state.activeBandCount) {
        state.activeBandCount = kept;
        if (kept == 0) {
          equalizer.active = std::any_of(equalizer.channels.begin(), equalizer.channels.end(),
                                         [](const EqualizerChannelState& s) { return s.activeBandCount > 0; });
        }
      }
      out[f * channels + c] = static_cast<float>(std::clamp(x, -1.0, 1.0));
    }
  }
}

}  // namespace kolo::qtquick
