// The bundle equaliser: 15 peaking bands per channel whose coefficients
// glide to each new setting over 10 ms, so EQ automation never clicks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace sonmill {

inline constexpr std::array<double, 15> kBundleEqFrequencies{31.5, 50,   80,   125,  200,  315,   500,  800,
                                                             1250, 2000, 3150, 5000, 8000, 12500, 16000};

class EqBandFilter {
 public:
  using Coefficients = std::array<double, 5>;  // b0, b1, b2, a1, a2

  void design(double sampleRate, double frequency, double gainDb, uint64_t rampSamples);
  float process(float sample);
  // Not bypassed, or still gliding.
  bool active() const { return !bypass_ || rampLeft_ > 0; }
  bool bypassed() const { return bypass_; }
  uint64_t rampLeft() const { return rampLeft_; }
  const Coefficients& current() const { return current_; }
  const Coefficients& target() const { return target_; }
  void settle();

 private:
  void clearHistory() { x1_ = x2_ = y1_ = y2_ = 0; }
  Coefficients current_{1, 0, 0, 0, 0};
  Coefficients target_{1, 0, 0, 0, 0};
  Coefficients step_{};
  uint64_t rampLeft_ = 0;
  bool bypass_ = true;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class BundleEqProcessor {
 public:
  void configure(double sampleRate, int channelCount, const std::vector<double>& gains);
  // Interleaved samples, processed in place.
  void process(float* samples, std::size_t frames, int channelCount);
  bool active() const { return active_; }
  bool configured() const { return configured_; }
  const std::array<double, 15>& gains() const { return gains_; }
  const EqBandFilter& band(int channel, int band) const { return channels_[channel].bands[band]; }

 private:
  struct Channel {
    std::array<EqBandFilter, 15> bands;
    std::vector<int> activeBands;
    void rebuildActive();
  };
  void recomputeActive();
  double sampleRate_ = 44100;
  bool configured_ = false;
  bool active_ = false;
  std::array<double, 15> gains_{};
  std::vector<Channel> channels_;
};

}  // namespace sonmill
