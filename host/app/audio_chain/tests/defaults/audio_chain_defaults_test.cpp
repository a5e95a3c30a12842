// A new processing chain and new controls are neutral.
#include "audio_chain/audio_controls.h"
#include "audio_chain/pcm_processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kolo::qtquick {
namespace {

TEST(AudioChainDefaults, EffectParametersKeepTheirOrderAndSilentDefaults) {
  const EffectParameters effects;
  const double* values = &effects.echoMix;
  const double expected[] = {0.0, 320.0, 0.22, 0.35, 0.0, 0.5, 0.5, 0.0, 0.8, 8.0, 18.0};
  static_assert(sizeof(EffectParameters) == sizeof(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(values[i], expected[i]) << "field " << i;
}

TEST(AudioChainDefaults, ANewChainIsUnconfiguredAndFlat) {
  auto processor = std::make_unique<PcmProcessor>();
  EXPECT_EQ(processor->sampleRate, 0u);
  EXPECT_EQ(processor->channelCount, 0u);
  EXPECT_EQ(processor->tempo, 1.0);
  EXPECT_EQ(processor->keySemitones, 0);
  EXPECT_EQ(processor->effects, EffectParameters{});
  EXPECT_EQ(pendingTimeStretchFrames(*processor), 0.0);
  EXPECT_EQ(timeStretchLatencyFrames(*processor), 0);

  const PcmEqualizer& equalizer = processor->equalizer;
  EXPECT_EQ(equalizer.sampleRate, 44100.0);
  EXPECT_FALSE(equalizer.configured);
  EXPECT_FALSE(equalizer.active);
  ASSERT_EQ(equalizer.channels.size(), 1u);
  EXPECT_EQ(equalizer.channels.front().activeBandCount, 0u);
  for (const EqualizerBandState& band : equalizer.channels.front().bands) {
    EXPECT_TRUE(band.flat);
    EXPECT_EQ(band.coefficients, (std::array<double, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(band.targetCoefficients, band.coefficients);
    EXPECT_EQ(band.rampSamplesRemaining, 0u);
  }
}

TEST(AudioChainDefaults, PendingFramesNeverGoBelowZero) {
  PcmProcessor processor;
  processor.expectedOutputFrames = 100.5;
  processor.receivedOutputFrames = 40;
  EXPECT_DOUBLE_EQ(pendingTimeStretchFrames(processor), 60.5);
  processor.receivedOutputFrames = 200;
  EXPECT_EQ(pendingTimeStretchFrames(processor), 0.0);
}

TEST(AudioChainDefaults, NewControlsAreEqualAndANumberThatIsNotOneNeverIs) {
  const AudioControls fresh;
  EXPECT_EQ(fresh, AudioControls{});
  EXPECT_EQ(fresh.volume, 1.0);
  EXPECT_EQ(fresh.tempo, 1.0);
  EXPECT_TRUE(fresh.spectralMeterEnabled);
  EXPECT_TRUE(fresh.transportState.isEmpty());
  for (double gain : fresh.bandGains) EXPECT_EQ(gain, 0.0);

  AudioControls withNaN;
  withNaN.effects.reverbMix = std::nan("");
  EXPECT_FALSE(withNaN == withNaN);
  AudioControls otherState;
  otherState.transportState = QStringLiteral("playing");
  EXPECT_FALSE(otherState == fresh);
}

}  // namespace
}  // namespace kolo::qtquick
