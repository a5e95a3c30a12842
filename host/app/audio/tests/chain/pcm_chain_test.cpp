#include "audio/pcm_chain.h"
#include "audio/pcm_effects.h"
#include "audio/pcm_equalizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace kolo::qtquick {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<float> sine(uint32_t rate, uint32_t channels, double seconds, double frequency, double level = 0.5) {
  const auto frames = static_cast<size_t>(rate * seconds);
  std::vector<float> out(frames * channels);
  for (size_t f = 0; f < frames; ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      out[f * channels + c] = static_cast<float>(level * std::sin(2 * std::numbers::pi * frequency * f / rate));
    }
  }
  return out;
}

std::string thrownBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return {};
}

TEST(PcmChain, RefusesFormatsAndBlocksItCannotProcess) {
  PcmProcessor p;
  std::vector<float> out;
  const std::vector<float> stereoOdd(1001, 0.1f);
  EXPECT_EQ(thrownBy([&] { processPcmBlock(p, stereoOdd, out); }), "Incomplete PCM frame");  // not configured
  const struct {
    uint32_t rate, channels;
    bool accepted;
  } formats[] = {{7999, 2, false}, {8000, 1, true}, {192000, 16, true}, {384000, 2, false}, {384001, 2, false}, {48000, 17, false},
                 {48000, 0, false}};
  for (const auto& f : formats) {
    PcmProcessor q;
    EXPECT_EQ(thrownBy([&] { configurePcmProcessor(q, f.rate, f.channels); }),
              f.accepted ? "" : "Unsupported PCM format")
        << f.rate << " Hz " << f.channels;
  }
  configurePcmProcessor(p, 48000, 2);
  EXPECT_EQ(thrownBy([&] { processPcmBlock(p, stereoOdd, out); }), "Incomplete PCM frame");
}

TEST(PcmEqualizerDesign, FlatThresholdGainClampAndBandLimit) {
  PcmEqualizer eq;
  std::array<double, 15> gains{};
  gains[0] = 0.005;
  gains[1] = 12.5;
  gains[2] = 12.0;
  gains[3] = kNaN;
  designEqualizer(eq, 22050, 1, gains);
  const auto& bands = eq.channels[0].bands;
  EXPECT_TRUE(bands[0].flat);
  EXPECT_FALSE(bands[1].flat);
  EXPECT_TRUE(bands[3].flat);
  EXPECT_DOUBLE_EQ(eq.appliedGains[1], 12.0);
  // 12.5 dB at 50 Hz is the 12 dB curve at 50 Hz.
  PcmEqualizer twelve;
  std::array<double, 15> g12{};
  g12[1] = 12.0;
  designEqualizer(twelve, 22050, 1, g12);
  EXPECT_EQ(bands[1].coefficients, twelve.channels[0].bands[1].coefficients);
  // Above 0.45 x rate both top bands are designed at 9922.5 Hz.
  std::array<double, 15> top{};
  top[13] = 6;
  top[14] = 6;
  designEqualizer(twelve, 22050, 1, top);
  EXPECT_EQ(twelve.channels[0].bands[13].targetCoefficients, twelve.channels[0].bands[14].targetCoefficients);
  const double w = 2 * std::numbers::pi * 9922.5 / 22050;
  const double a = std::pow(10.0, 6.0 / 40);
  const double alpha = std::sin(w) / 2.4;
  EXPECT_NEAR(twelve.channels[0].bands[14].targetCoefficients[1], -2 * std::cos(w) / (1 + alpha / a), 1e-12);
}

TEST(PcmEqualizerDesign, ChangesRampOverTenMillisecondsThenFlatBandsLeave) {
  PcmEqualizer eq;
  std::array<double, 15> gains{};
  gains[7] = 6;
  designEqualizer(eq, 44100, 2, gains);  // first design: no ramp
  EXPECT_EQ(eq.channels[0].bands[7].rampSamplesRemaining, 0u);
  EXPECT_TRUE(eq.active);
  gains[7] = 0;
  designEqualizer(eq, 44100, 2, gains);
  EXPECT_EQ(eq.channels[0].bands[7].rampSamplesRemaining, 441u);
  const auto input = sine(44100, 2, 0.0099, 800);  // 436 frames: still ramping
  std::vector<float> out(input.size());
  runEqualizer(eq, 2, input, out);
  EXPECT_TRUE(eq.active);
  runEqualizer(eq, 2, input, out);
  EXPECT_FALSE(eq.active);
  // Now a clamped copy.
  const std::vector<float> loud{2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.25f};
  std::vector<float> copy(4);
  runEqualizer(eq, 2, loud, copy);
  EXPECT_EQ(copy, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
}

TEST(PcmChain, TempoChangeKeepsTheEqualiserRunning) {
  PcmProcessor p;
  std::array<double, 20> gains{};
  gains[5] = 9;
  applyTempoAndKey(p, 1.0, 0, gains);
  configurePcmProcessor(p, 48000, 1);
  std::vector<float> out;
  processPcmBlock(p, sine(48000, 1, 0.05, 315), out);
  const double memory = p.equalizer.channels[0].bands[5].y1;
  ASSERT_NE(memory, 0.0);
  applyTempoAndKey(p, 1.2, 3, gains);
  EXPECT_EQ(p.equalizer.channels[0].bands[5].y1, memory);
  EXPECT_DOUBLE_EQ(p.tempo, 1.2);
  applyTempoAndKey(p, kNaN, -9, gains);
  EXPECT_DOUBLE_EQ(p.tempo, 1.0);
  EXPECT_EQ(p.keySemitones, -6);
}

TEST(PcmChain, TempoShortensTheStreamAndNothingNonFiniteLeaves) {
  PcmProcessor p;
  applyTempoAndKey(p, 1.25, 2, std::array<double, 20>{});
  configurePcmProcessor(p, 48000, 2);
  EffectParameters effects;
  effects.echoMix = 0.2;
  effects.reverbMix = 0.2;
  effects.chorusMix = 0.2;
  applyEffectParameters(p, effects);
  auto input = sine(48000, 2, 2.0, 440);
  input[1000] = std::numeric_limits<float>::quiet_NaN();
  input[2001] = std::numeric_limits<float>::infinity();
  size_t frames = 0;
  std::vector<float> out;
  for (size_t at = 0; at < input.size(); at += 8192) {
    const size_t n = std::min<size_t>(8192, input.size() - at);
    processPcmBlock(p, std::span(input).subspan(at, n), out);
    frames += out.size() / 2;
    for (float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);
  }
  EffectParameters dry;
  applyEffectParameters(p, dry);  // no tail: only the stretched remainder
  flushPcmProcessor(p, out);
  frames += out.size() / 2;
  EXPECT_NEAR(static_cast<double>(frames), 96000 / 1.25, 96000 / 1.25 * 0.05);
}

TEST(PcmEffects, ParametersTakeDefaultsForNonFiniteValuesAndStayInRange) {
  EffectParameters in;
  in.echoMix = 0.5;
  in.echoDelayMilliseconds = kNaN;
  in.echoFeedback = -1;
  in.reverbRoomSize = std::numeric_limits<double>::infinity();
  in.chorusRateHz = 6;
  in.chorusDelayMilliseconds = 1;
  const EffectParameters out = clampEffectParameters(in);
  EXPECT_DOUBLE_EQ(out.echoMix, 0.28);
  EXPECT_DOUBLE_EQ(out.echoDelayMilliseconds, 320);
  EXPECT_DOUBLE_EQ(out.echoFeedback, 0);
  EXPECT_DOUBLE_EQ(out.reverbRoomSize, 0.5);
  EXPECT_DOUBLE_EQ(out.chorusRateHz, 3);
  EXPECT_DOUBLE_EQ(out.chorusDelayMilliseconds, 3);
}

TEST(PcmEffects, SoftClipBendsInsteadOfCutting) {
  EXPECT_FLOAT_EQ(softClip(1.2f), 1.0f - 0.25f / 1.45f);
  EXPECT_FLOAT_EQ(softClip(-1.2f), 0.25f / 1.45f - 1.0f);
  EXPECT_FLOAT_EQ(softClip(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(softClip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(PcmEffects, EchoTailRingsOutWithinOneAndAHalfDelays) {
  PcmProcessor p;
  configurePcmProcessor(p, 48000, 1);
  EffectParameters effects;
  effects.echoMix = 0.28;
  applyEffectParameters(p, effects);
  std::vector<float> out;
  processPcmBlock(p, sine(48000, 1, 0.5, 440, 0.9), out);
  std::vector<float> tail;
  renderEffectTail(p, tail);
  EXPECT_GT(tail.size(), 0u);
  EXPECT_LE(tail.size(), 48000u * 480 / 1000);
  EXPECT_GE(std::fabs(tail.back()), 0.0005f);
}

TEST(PcmEffects, DelayLineReadsBetweenSamples) {
  const std::vector<float> line{0.0f, 1.0f, 2.0f, 3.0f};  // mono, 4 frames
  EXPECT_FLOAT_EQ(readDelayInterpolated(line, 3, 4, 1, 0, 1.5), 1.5f);
  EXPECT_FLOAT_EQ(readDelayInterpolated(line, 0, 4, 1, 0, 1.0), 3.0f);  // wraps
  EXPECT_FLOAT_EQ(readDelayInterpolated(line, 2, 4, 1, 0, 0.2), 1.0f);  // at least one frame
  EXPECT_FLOAT_EQ(readDelayInterpolated({}, 0, 0, 1, 0, 1.0), 0.0f);
}

}  // namespace
}  // namespace kolo::qtquick
