#include "bundle/bundle_eq.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sonmill {
namespace {

constexpr double kBypassDb = 0.01;
constexpr double kMaxGainDb = 12;

float sanitised(float sample) { return std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f; }

double usableRate(double rate) { return std::isfinite(rate) && rate > 0 ? rate : 44100; }

}  // namespace

void EqBandFilter::design(double sampleRate, double frequency, double gainDb, uint64_t rampSamples) {
  const double r = usableRate(sampleRate);
  const double f = std::clamp(frequency, 20.0, 0.45 * r);
  const double g = std::isfinite(gainDb) ? std::clamp(gainDb, -kMaxGainDb, kMaxGainDb) : 0;
  const bool wasBypassed = bypass_;
  const Coefficients previousTarget = target_;
  target_ = {1, 0, 0, 0, 0};
  bypass_ = std::abs(g) < kBypassDb;
  if (!bypass_) {
    const double a = std::pow(10, g / 40);
    const double w = 2 * std::numbers::pi * f / r;
    const double alpha = std::sin(w) / 2.4;
    const double a0 = 1 + alpha / a;
    target_ = {(1 + alpha * a) / a0, -2 * std::cos(w) / a0, (1 - alpha * a) / a0, -2 * std::cos(w) / a0,
               (1 - alpha / a) / a0};
  }
  if (current_ != target_) {
    rampLeft_ = rampSamples;
    if (rampSamples > 0) {
      for (int k = 0; k < 5; ++k) step_[k] = (target_[k] - current_[k]) / static_cast<double>(rampSamples);
    } else {
      current_ = target_;
    }
  } else {
    rampLeft_ = 0;
  }
  if (!wasBypassed && !bypass_ && previousTarget != target_) clearHistory();
}

void EqBandFilter::settle() {
  current_ = target_;
  rampLeft_ = 0;
  clearHistory();
}

float EqBandFilter::process(float input) {
  const double x = sanitised(input);
  if (rampLeft_ > 0) {
    if (--rampLeft_ == 0) {
      current_ = target_;
    } else {
      for (int k = 0; k < 5; ++k) current_[k] += step_[k];
    }
  }
  if (bypass_ && rampLeft_ == 0) {
    clearHistory();
    return static_cast<float>(x);
  }
  const auto& [b0, b1, b2, a1, a2] = current_;
  const double y = b0 * x + b1 * x1_ + b2 * x2_ - a1 * y1_ - a2 * y2_;
  if (!std::isfinite(y)) {
    settle();
    return 0;
  }
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(std::clamp(y, -1.0, 1.0));
}

void BundleEqProcessor::Channel::rebuildActive() {
  activeBands.clear();
  for (int k = 0; k < 15; ++k)
    if (bands[k].active()) activeBands.push_back(k);
}

void BundleEqProcessor::recomputeActive() {
  active_ = std::any_of(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.activeBands.empty(); });
}

void BundleEqProcessor::configure(double sampleRate, int channelCount, const std::vector<double>& gains) {
  const int count = std::clamp(channelCount <= 0 ? 1 : channelCount, 1, 16);
  const double r = usableRate(sampleRate);
  const bool reconfigure = !configured_ || static_cast<int>(channels_.size()) != count || r != sampleRate_;
  std::array<double, 15> next{};
  for (std::size_t k = 0; k < next.size(); ++k)
    next[k] = k < gains.size() && std::isfinite(gains[k]) ? std::clamp(gains[k], -kMaxGainDb, kMaxGainDb) : 0;
  if (!reconfigure && next == gains_) return;
  sampleRate_ = r;
  channels_.resize(count);
  const uint64_t ramp = reconfigure ? 0 : static_cast<uint64_t>(std::clamp(r * 0.01, 1.0, 48000.0));
  for (Channel& channel : channels_) {
    for (int k = 0; k < 15; ++k) {
      if (!reconfigure && next[k] == gains_[k]) continue;
      EqBandFilter& band = channel.bands[k];
      band.design(r, kBundleEqFrequencies[k], next[k], ramp);
      if (reconfigure) band.settle();
    }
    channel.rebuildActive();
  }
  gains_ = next;
  configured_ = true;
  recomputeActive();
}

// Band by band over the whole block: a band that turns idle inside it only
// passes samples through, so this equals running sample by sample, and the
// two channels of a stereo pair run as independent chains side by side.
void BundleEqProcessor::process(float* samples, std::size_t frames, int channelCount) {
  const int stride = channelCount <= 0 ? 1 : channelCount;
  const int used = std::min<int>(stride, static_cast<int>(channels_.size()));
  const std::size_t count = frames * static_cast<std::size_t>(stride);
  for (std::size_t i = 0; i < count; ++i) samples[i] = sanitised(samples[i]);
  if (!active_) return;
  const bool paired = used == 2 && channels_[0].activeBands == channels_[1].activeBands;
  for (int c = 0; c < used; ++c) {
    Channel& channel = channels_[c];
    for (const int k : channel.activeBands) {
      EqBandFilter& band = channel.bands[k];
      if (paired) {
        EqBandFilter& right = channels_[1].bands[k];
        for (std::size_t i = 0; i < count; i += 2) {
          samples[i] = band.process(samples[i]);
          samples[i + 1] = right.process(samples[i + 1]);
        }
      } else {
        for (std::size_t i = static_cast<std::size_t>(c); i < count; i += stride) samples[i] = band.process(samples[i]);
      }
    }
    if (paired) break;
  }
  for (int c = 0; c < used; ++c) {
    Channel& channel = channels_[c];
    std::erase_if(channel.activeBands, [&](int k) { return !channel.bands[k].active(); });
  }
  recomputeActive();
}

}  // namespace sonmill
