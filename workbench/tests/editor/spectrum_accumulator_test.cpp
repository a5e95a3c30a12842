// The spectrogram plan, the averaged spectrum and the dominant frequency.
#include "editor/spectrum_accumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace sonmill {
namespace {

// Feeds `frames` interleaved frames of `channels` channels from `sample`.
template <class Sample>
QVariantMap run(int channels, double rate, int64_t planned, int64_t delivered, Sample sample) {
  SpectrumAccumulator spectrum(channels, rate, planned);
  for (int64_t i = 0; i < delivered * channels; ++i) spectrum.feed(i, sample(i / channels, static_cast<int>(i % channels)));
  return spectrum.result();
}

TEST(SpectrumAccumulator, ColumnPlan) {
  const struct {
    int64_t frames;
    int columns;
    int window;
  } plans[] = {{480000, 234, 2048}, {2880000, 256, 2048}, {1000, 1, 1000}, {2, 1, 2}};
  for (const auto& p : plans) {
    const SpectrumAccumulator spectrum(1, 48000, p.frames);
    EXPECT_EQ(spectrum.plannedColumns(), p.columns) << p.frames;
    EXPECT_EQ(spectrum.windowSamples(), p.window) << p.frames;
  }
}

TEST(SpectrumAccumulator, ASineIsFoundAndSilenceIsFloor) {
  const auto sine = [](int64_t frame, int) { return static_cast<float>(std::sin(2 * std::numbers::pi * 1000.0 * frame / 48000.0)); };
  const QVariantMap tone = run(2, 48000, 48000, 48000, sine);
  ASSERT_FALSE(tone.isEmpty());
  EXPECT_EQ(tone["columns"].toInt(), 23);
  EXPECT_EQ(tone["bands"].toInt(), 128);
  EXPECT_DOUBLE_EQ(tone["resolution"].toDouble(), 23.4375);
  EXPECT_DOUBLE_EQ(tone["nyquist"].toDouble(), 24000.0);
  EXPECT_NEAR(tone["dominantHz"].toDouble(), 1000.0, 23.4375);
  const QVariantList bands = tone["spectrum"].toList();
  ASSERT_EQ(bands.size(), 128);
  const int band = static_cast<int>(1000.0 / 23.4375) / 8;
  EXPECT_NEAR(bands[band].toDouble(), 0.0, 1.5) << "a full-scale sine is near 0 dB";
  EXPECT_EQ(tone["spectrogram"].toList().size(), 23);

  const QVariantMap silence = run(1, 48000, 48000, 48000, [](int64_t, int) { return 0.0F; });
  for (const QVariant& level : silence["spectrum"].toList()) EXPECT_EQ(level.toDouble(), -120.0);
  EXPECT_EQ(silence["dominantHz"].toDouble(), 0.0);
}

TEST(SpectrumAccumulator, ShortAndCutShortRuns) {
  const auto noise = [](int64_t frame, int) { return static_cast<float>((frame * 7919 % 2001) - 1000) / 1000.0F; };
  const QVariantMap shortSelection = run(1, 44100, 1000, 1000, noise);
  EXPECT_EQ(shortSelection["columns"].toInt(), 1);
  EXPECT_EQ(shortSelection["windowSamples"].toInt(), 1000);
  EXPECT_TRUE(run(1, 44100, 2, 2, noise).isEmpty()) << "two frames compute nothing";
  EXPECT_TRUE(run(1, 44100, 48000, 0, noise).isEmpty()) << "nothing delivered";
  const QVariantMap cutShort = run(1, 48000, 48000, 24000, noise);
  EXPECT_EQ(cutShort["columns"].toInt(), 11) << "fewer columns than the 23 planned";
  EXPECT_EQ(cutShort["spectrogram"].toList().size(), 11);
}

}  // namespace
}  // namespace sonmill
