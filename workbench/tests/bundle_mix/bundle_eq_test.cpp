// The bundle equaliser: band design and bypass, ramps, and the response it
// gives a tone at a band's centre.
#include "bundle/bundle_eq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace sonmill {
namespace {

std::vector<double> flat(double gain) { return std::vector<double>(15, gain); }

// Peak of the last half of a stereo tone run through the processor.
double tonePeak(BundleEqProcessor& eq, double frequency, int frames = 48000) {
  std::vector<float> samples(frames * 2);
  for (int i = 0; i < frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * frequency * i / 48000));
  eq.process(samples.data(), frames, 2);
  double peak = 0;
  for (int i = frames; i < frames * 2; ++i) peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
  return peak;
}

TEST(BundleEqBand, BypassBelowAHundredthOfADecibel) {
  const struct {
    double gain;
    bool bypass;
  } cases[] = {{0, true}, {0.0099, true}, {-0.0099, true}, {0.01, false}, {-0.01, false},
               {std::numeric_limits<double>::quiet_NaN(), true}, {40, false}};
  for (const auto& c : cases) {
    EqBandFilter band;
    band.design(48000, 1000, c.gain, 0);
    EXPECT_EQ(band.bypassed(), c.bypass) << c.gain;
    EXPECT_EQ(band.current(), band.target()) << "no ramp asked";
  }
}

TEST(BundleEqBand, NonFiniteInputIsSilenced) {
  EqBandFilter band;
  band.design(48000, 1000, 6, 0);
  EXPECT_EQ(band.process(std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(band.process(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(BundleEqProcessor, ATenMillisecondRampOnlyOnChanges) {
  BundleEqProcessor eq;
  eq.configure(48000, 2, flat(6));
  EXPECT_EQ(eq.band(0, 7).rampLeft(), 0u) << "the first configuration jumps";
  std::vector<double> gains = flat(6);
  gains[7] = -6;
  eq.configure(48000, 2, gains);
  EXPECT_EQ(eq.band(1, 7).rampLeft(), 480u);
  EXPECT_EQ(eq.band(1, 6).rampLeft(), 0u) << "an unchanged band keeps its setting";
  std::vector<float> samples(200 * 2, 0.1f);
  eq.process(samples.data(), 200, 2);
  eq.configure(48000, 2, gains);
  EXPECT_EQ(eq.band(1, 7).rampLeft(), 280u) << "the same gains do not restart the ramp";
  eq.configure(44100, 2, gains);
  EXPECT_EQ(eq.band(1, 7).rampLeft(), 0u) << "a new rate reconfigures without a ramp";
}

TEST(BundleEqProcessor, FlatGainsGoIdleAfterTheRamp) {
  BundleEqProcessor eq;
  eq.configure(48000, 2, flat(3));
  eq.configure(48000, 2, flat(0.005));
  EXPECT_TRUE(eq.active()) << "ramping out";
  std::vector<float> samples(480 * 2, 0.5f);
  eq.process(samples.data(), 480, 2);
  EXPECT_FALSE(eq.active());
  std::vector<float> wild{2.0f, std::numeric_limits<float>::quiet_NaN()};
  eq.process(wild.data(), 1, 2);
  EXPECT_EQ(wild, (std::vector<float>{1.0f, 0.0f})) << "idle still sanitises";
}

TEST(BundleEqProcessor, ABlockEqualsFrameByFrame) {
  BundleEqProcessor block;
  BundleEqProcessor single;
  std::vector<double> gains = flat(4);
  gains[2] = 0;
  for (BundleEqProcessor* eq : {&block, &single}) {
    eq->configure(48000, 2, gains);
    eq->configure(48000, 2, flat(0.001));  // every band ramps to idle inside the block
  }
  std::vector<float> samples(1000 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(0.8 * std::sin(i * 0.3));
  samples[7] = std::numeric_limits<float>::infinity();
  std::vector<float> framewise = samples;
  block.process(samples.data(), 1000, 2);
  for (std::size_t f = 0; f < 1000; ++f) single.process(framewise.data() + 2 * f, 1, 2);
  EXPECT_EQ(samples, framewise);
  EXPECT_FALSE(block.active());
}

TEST(BundleEqProcessor, ABandBoostsAndCutsItsCentre) {
  const struct {
    int band;
    double gain;
    double tone;
    double expected;  // linear gain
  } cases[] = {{8, 12, 1250, 3.98}, {8, -12, 1250, 0.251}, {3, 6, 125, 1.995}, {8, 12, 20000, 1}};
  for (const auto& c : cases) {
    std::vector<double> gains(15, 0.0);
    gains[c.band] = c.gain;
    BundleEqProcessor eq;
    eq.configure(48000, 2, gains);
    EXPECT_NEAR(tonePeak(eq, c.tone) / 0.1, c.expected, c.expected * 0.08) << c.gain << " dB, tone " << c.tone;
  }
}

}  // namespace
}  // namespace sonmill
