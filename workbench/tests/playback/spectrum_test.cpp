// The spectrum analyser: its FFT against a direct DFT, band edges, levels of
// known tones and the buffers it must refuse or survive.
#include "document/spectrum_analyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

namespace sonmill {
namespace {

constexpr int kN = SpectrumAnalyzer::kRingSize;

std::vector<float> tone(double hz, int rate, int channels, std::size_t frames, float amplitude = 0.5F) {
  std::vector<float> samples(frames * channels);
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * channels + c] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
  return samples;
}

PcmView floats(const std::vector<float>& samples, int channels, int rate) {
  return {SampleFormat::Float, channels, rate, samples.size() / channels, samples.data()};
}

TEST(SpectrumFft, MatchesADirectDft) {
  std::array<float, kN> input{};
  for (int i = 0; i < kN; ++i) input[i] = static_cast<float>(std::sin(i * 0.37) + 0.25 * std::cos(i * 1.91) + (i % 7) * 0.01);
  std::array<double, kN / 2 + 1> power{};
  PowerSpectrum fft;
  fft.compute(input, power);
  for (int k : {0, 1, 2, 100, 121, 511, 622, 1023, 1024}) {
    std::complex<double> sum;
    for (int j = 0; j < kN; ++j) sum += static_cast<double>(input[j]) * std::polar(1.0, -2 * std::numbers::pi * k * j / kN);
    EXPECT_NEAR(power[k], std::norm(sum), 1e-4 * std::max(1.0, std::norm(sum))) << "bin " << k;
  }
}

TEST(SpectrumBands, ATonePeaksInItsOwnBand) {
  for (const int rate : {44100, 16000}) {
    std::vector<int> peakBand;
    for (const double hz : {60.0, 440.0, 3000.0}) {
      SpectrumAnalyzer analyzer;
      const auto samples = tone(hz, rate, 2, kN);
      ASSERT_TRUE(analyzer.feed(floats(samples, 2, rate)));
      const auto levels = analyzer.levels();
      peakBand.push_back(static_cast<int>(std::max_element(levels.begin(), levels.end()) - levels.begin()));
    }
    // Bands rise on a log scale, so higher tones land in higher bands; with
    // integer exponents every band would be the same.
    EXPECT_LT(peakBand[0], peakBand[1]) << rate;
    EXPECT_LT(peakBand[1], peakBand[2]) << rate;
  }
}

TEST(SpectrumLevels, SmoothRisesFasterThanFalls) {
  SpectrumAnalyzer analyzer;
  const auto loud = tone(1000, 44100, 1, kN, 1.0F);
  analyzer.feed(floats(loud, 1, 44100));
  const auto first = analyzer.levels();
  const auto second = analyzer.levels();
  const auto band = std::max_element(second.begin(), second.end()) - second.begin();
  EXPECT_GT(first[band], 0.0);
  // Each reading moves 0.7 of the way up to the steady level.
  EXPECT_NEAR(second[band], first[band] * 1.3, 1e-9);
  const std::vector<float> silence(kN, 0.0F);
  analyzer.feed(floats(silence, 1, 44100));
  const auto fallen = analyzer.levels();
  EXPECT_NEAR(fallen[band], second[band] * 0.7, 1e-9);
}

TEST(SpectrumFeed, RefusedAndSurvivedBuffers) {
  SpectrumAnalyzer analyzer;
  const std::vector<float> samples(kN * 10, 0.1F);
  EXPECT_FALSE(analyzer.feed({SampleFormat::Float, 2, 44100, 0, samples.data()})) << "no frames";
  EXPECT_FALSE(analyzer.feed({SampleFormat::Unknown, 2, 44100, kN, samples.data()})) << "unknown format";
  EXPECT_FALSE(analyzer.feed({SampleFormat::Float, 0, 44100, kN, samples.data()})) << "no channels";
  EXPECT_FALSE(analyzer.feed({SampleFormat::Float, 2, 0, kN, samples.data()})) << "no rate";
  EXPECT_TRUE(analyzer.feed(floats(samples, 10, 44100)));
  EXPECT_EQ(analyzer.channels(), 8);

  std::vector<float> broken(kN, std::numeric_limits<float>::quiet_NaN());
  broken[1] = std::numeric_limits<float>::infinity();
  analyzer.feed(floats(broken, 1, 44100));
  for (const double level : analyzer.levels()) EXPECT_TRUE(std::isfinite(level));
}

TEST(SpectrumFeed, ARateOrChannelChangeRestartsTheFill) {
  SpectrumAnalyzer analyzer;
  const auto stereo = tone(440, 44100, 2, kN);
  ASSERT_TRUE(analyzer.feed(floats(stereo, 2, 44100)));
  const auto half = tone(440, 48000, 2, kN / 2);
  EXPECT_FALSE(analyzer.feed(floats(half, 2, 48000)));
  for (const double level : analyzer.levels()) EXPECT_EQ(level, 0.0);
  EXPECT_TRUE(analyzer.feed(floats(half, 2, 48000)));
  const auto mono = tone(440, 48000, 1, kN);
  EXPECT_TRUE(analyzer.feed(floats(mono, 1, 48000)));
  EXPECT_EQ(analyzer.channels(), 1);
}

TEST(SpectrumFeed, IntegerFormatsAndTheLastFramesOnly) {
  SpectrumAnalyzer a, b;
  std::vector<int16_t> shorts(kN * 3, 0);
  for (std::size_t i = kN * 2; i < shorts.size(); ++i)
    shorts[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 1000 * i / 44100.0));
  ASSERT_TRUE(a.feed({SampleFormat::Int16, 1, 44100, shorts.size(), shorts.data()}));
  ASSERT_TRUE(b.feed({SampleFormat::Int16, 1, 44100, kN, shorts.data() + kN * 2}));
  EXPECT_EQ(a.levels(), b.levels());
  std::vector<uint8_t> bytes(kN, 128);
  EXPECT_TRUE(a.feed({SampleFormat::UInt8, 1, 44100, kN, bytes.data()}));
  std::vector<int32_t> words(kN, 1 << 30);
  EXPECT_TRUE(a.feed({SampleFormat::Int32, 1, 44100, kN, words.data()}));
}

}  // namespace
}  // namespace sonmill
