#include "audio/pcm_effects.h"

#include "audio/pcm_equalizer.h"
#include "rejection/request_admission.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kolo::qtquick {

namespace {

constexpr double kActiveMix = 0.0001;
constexpr int kCombs = 8;
constexpr int kAllPasses = 4;
constexpr std::array<double, kCombs> kCombTunings{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<double, kAllPasses> kAllPassTunings{556, 441, 341, 225};

uint64_t durationFrames(double rate, double milliseconds, uint64_t minimum, uint64_t maximum) {
  const auto frames = core::sizePcmFrames(rate, milliseconds, minimum, maximum);
  if (!frames) throw std::invalid_argument("Invalid audio frame sizing");
  return *frames;
}

double held(double value, double fallback, double low, double high) {
  return std::clamp(std::isfinite(value) ? value : fallback, low, high);
}

template <size_t N>
std::vector<uint64_t> layOut(const std::array<double, N>& tunings, double rate, uint64_t* total) {
  std::vector<uint64_t> starts;
  *total = 0;
  for (double tuning : tunings) {
    auto length = static_cast<uint64_t>(std::llround(tuning * rate / 44100.0));
    if (length < 3) length = 2;
    starts.push_back(*total);
    *total += length;
  }
  starts.push_back(*total);  // the end of the last line
  return starts;
}

}  // namespace

EffectParameters clampEffectParameters(const EffectParameters& v) {
  const EffectParameters d;
  EffectParameters out;
  out.echoMix = held(v.echoMix, d.echoMix, 0, 0.28);
  out.echoDelayMilliseconds = held(v.echoDelayMilliseconds, d.echoDelayMilliseconds, 40, 2000);
  out.echoFeedback = held(v.echoFeedback, d.echoFeedback, 0, 0.55);
  out.echoDamping = held(v.echoDamping, d.echoDamping, 0, 0.95);
  out.reverbMix = held(v.reverbMix, d.reverbMix, 0, 0.22);
  out.reverbRoomSize = held(v.reverbRoomSize, d.reverbRoomSize, 0, 0.75);
  out.reverbDamping = held(v.reverbDamping, d.reverbDamping, 0, 0.95);
  out.chorusMix = held(v.chorusMix, d.chorusMix, 0, 0.2);
  out.chorusRateHz = held(v.chorusRateHz, d.chorusRateHz, 0.05, 3);
  out.chorusDepthMilliseconds = held(v.chorusDepthMilliseconds, d.chorusDepthMilliseconds, 0, 12);
  out.chorusDelayMilliseconds = held(v.chorusDelayMilliseconds, d.chorusDelayMilliseconds, 3, 45);
  return out;
}

void allocateEffectBuffers(PcmProcessor& p) {
  if (p.sampleRate == 0 || p.channelCount == 0) return;
  const double rate = p.sampleRate;
  const uint64_t channels = p.channelCount;
  p.echoLine.assign(channels * durationFrames(rate, 2100, 2, 3 * uint64_t{p.sampleRate}), 0.0f);
  p.chorusLine.assign(channels * durationFrames(rate, 90, 2, p.sampleRate), 0.0f);
  uint64_t combTotal = 0;
  uint64_t allPassTotal = 0;
  p.combLineStarts = layOut(kCombTunings, rate, &combTotal);
  p.allPassLineStarts = layOut(kAllPassTunings, rate, &allPassTotal);
  p.combLines.assign(channels * combTotal, 0.0f);
  p.allPassLines.assign(channels * allPassTotal, 0.0f);
  p.combPositions.assign(channels * kCombs, 0);
  p.allPassPositions.assign(channels * kAllPasses, 0);
  p.combMemories.assign(channels * kCombs, 0.0f);
  p.echoDampingMemory.assign(channels, 0.0f);
  p.highPassOutputMemory.assign(channels, 0.0f);
  p.highPassInputMemory.assign(channels, 0.0f);
  p.lowPassMemory.assign(channels, 0.0f);
  clearEffectState(p);
}

void clearEffectState(PcmProcessor& p) {
  for (auto* line : {&p.echoLine, &p.chorusLine, &p.combLines, &p.allPassLines, &p.combMemories,
                     &p.echoDampingMemory, &p.highPassOutputMemory, &p.highPassInputMemory, &p.lowPassMemory}) {
    std::fill(line->begin(), line->end(), 0.0f);
  }
  std::fill(p.combPositions.begin(), p.combPositions.end(), 0);
  std::fill(p.allPassPositions.begin(), p.allPassPositions.end(), 0);
  p.echoWritePosition = 0;
  p.chorusWritePosition = 0;
  p.chorusPhase = 0.0;
  p.smoothedEchoMix = p.effects.echoMix;
  p.smoothedReverbMix = p.effects.reverbMix;
  p.smoothedChorusMix = p.effects.chorusMix;
}

float readDelayInterpolated(std::span<const float> line, uint64_t writePosition, uint64_t frames, uint32_t channels,
                            uint32_t channel, double delay) {
  if (line.empty() || frames == 0) return 0.0f;
  delay = std::clamp(delay, 1.0, std::max(1.0, static_cast<double>(frames) - 1.0));
  double position = static_cast<double>(writePosition) - delay;
  while (position < 0) position += static_cast<double>(frames);
  const double whole = std::floor(position);
  const uint64_t i = static_cast<uint64_t>(whole) % frames;
  const float a = line[i * channels + channel];
  const float b = line[((i + 1) % frames) * channels + channel];
  return a + static_cast<float>(position - whole) * (b - a);
}

float softClip(float out) {
  if (!std::isfinite(out)) return 0.0f;
  if (out > 1.0f) out = 1.0f - 0.25f / (out + 0.25f);
  if (out < -1.0f) out = 0.25f / (0.25f - out) - 1.0f;
  return std::clamp(out, -1.0f, 1.0f);
}

void runEffects(PcmProcessor& p, std::span<const float> input, std::vector<float>& output) {
  output.resize(input.size());
  const EffectParameters& e = p.effects;
  const auto active = [](double target, double current, bool lineReady) {
    return (target > kActiveMix || current > kActiveMix) && lineReady;
  };
  const bool echo = active(e.echoMix, p.smoothedEchoMix, !p.echoLine.empty());
  const bool reverb = active(e.reverbMix, p.smoothedReverbMix, !p.combLines.empty() && !p.allPassLines.empty());
  const bool chorus = active(e.chorusMix, p.smoothedChorusMix, !p.chorusLine.empty());
  if ((!echo && !reverb && !chorus) || p.channelCount == 0) {
    std::copy(input.begin(), input.end(), output.begin());
    return;
  }
  const uint32_t channels = p.channelCount;
  const double rate = p.sampleRate;
  const uint64_t echoFrames = p.echoLine.size() / channels;
  const uint64_t chorusFrames = p.chorusLine.size() / channels;
  const double echoDelay = static_cast<double>(
      durationFrames(rate, e.echoDelayMilliseconds, 1, std::max<uint64_t>(echoFrames, 2) - 1));
  const double chorusBase = static_cast<double>(
      durationFrames(rate, e.chorusDelayMilliseconds, 1, std::max<uint64_t>(chorusFrames, 2) - 1));
  const double chorusDepth = rate * e.chorusDepthMilliseconds / 1000.0;
  const double lfoStep = e.chorusRateHz * 2.0 * std::numbers::pi / rate;
  const float combFeedback = static_cast<float>(0.72 + 0.25 * e.reverbRoomSize);
  const double m = 1.0 - std::exp(-1.0 / std::max(rate * 0.02, 1.0));
  const float highPass = static_cast<float>(std::exp(-2.0 * std::numbers::pi * 140.0 / rate));
  const float lowPass = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * 6500.0 / rate));
  const float echoFeedback = static_cast<float>(e.echoFeedback);
  const float echoDamping = static_cast<float>(e.echoDamping);
  const float reverbDamping = static_cast<float>(e.reverbDamping);
  const bool sendStates = p.highPassOutputMemory.size() >= channels;
  const size_t frames = input.size() / channels;
  for (size_t f = 0; f < frames; ++f) {
    const double lfo = 0.5 + 0.5 * std::sin(p.chorusPhase);
    p.chorusPhase += lfoStep;
    if (p.chorusPhase > 2.0 * std::numbers::pi) p.chorusPhase -= 2.0 * std::numbers::pi;
    p.smoothedEchoMix += (e.echoMix - p.smoothedEchoMix) * m;
    p.smoothedReverbMix += (e.reverbMix - p.smoothedReverbMix) * m;
    p.smoothedChorusMix += (e.chorusMix - p.smoothedChorusMix) * m;
    const auto echoMix = static_cast<float>(p.smoothedEchoMix);
    const auto reverbMix = static_cast<float>(p.smoothedReverbMix);
    const auto chorusMix = static_cast<float>(p.smoothedChorusMix);
    for (uint32_t j = 0; j < channels; ++j) {
      const float dry = sanitizeSample(input[f * channels + j]);
      float send = dry;
      if (sendStates) {
        const float h = (dry + p.highPassOutputMemory[j] - p.highPassInputMemory[j]) * highPass;
        p.highPassOutputMemory[j] = h;
        p.highPassInputMemory[j] = dry;
        p.lowPassMemory[j] += (h - p.lowPassMemory[j]) * lowPass;
        send = p.lowPassMemory[j];
      }
      float wet = 0.0f;
      float mixSum = 0.0f;
      if (echo) {
        const float d = readDelayInterpolated(p.echoLine, p.echoWritePosition, echoFrames, channels, j, echoDelay);
        wet += d * echoMix;
        mixSum += echoMix;
        float& damped = p.echoDampingMemory[j];
        damped = echoDamping * damped + (1.0f - echoDamping) * d;
        p.echoLine[p.echoWritePosition * channels + j] = std::clamp(echoFeedback * damped + send, -1.0f, 1.0f);
      }
      if (reverb) {
        float sum = 0.0f;
        for (int c = 0; c < kCombs; ++c) {
          const uint64_t length = p.combLineStarts[c + 1] - p.combLineStarts[c];
          uint64_t& position = p.combPositions[j * kCombs + c];
          float& sample = p.combLines[(p.combLineStarts[c] + position) * channels + j];
          const float o = sample;
          float& state = p.combMemories[j * kCombs + c];
          state = reverbDamping * state + (1.0f - reverbDamping) * o;
          sample = std::clamp(state * combFeedback + send, -1.0f, 1.0f);
          position = (position + 1) % length;
          sum += o;
        }
        float v = sum * 0.125f;
        for (int a = 0; a < kAllPasses; ++a) {
          const uint64_t length = p.allPassLineStarts[a + 1] - p.allPassLineStarts[a];
          uint64_t& position = p.allPassPositions[j * kAllPasses + a];
          float& sample = p.allPassLines[(p.allPassLineStarts[a] + position) * channels + j];
          const float b = sample;
          sample = std::clamp(b * 0.5f + v, -1.0f, 1.0f);
          position = (position + 1) % length;
          v = b - v;
        }
        wet += v * reverbMix;
        mixSum += reverbMix;
      }
      if (chorus) {
        const double delay = lfo * chorusDepth + chorusBase;
        const float c = readDelayInterpolated(p.chorusLine, p.chorusWritePosition, chorusFrames, channels, j, delay);
        p.chorusLine[p.chorusWritePosition * channels + j] = dry;
        wet += c * chorusMix;
        mixSum += chorusMix;
      }
      output[f * channels + j] = softClip(dry / (1.0f + 0.35f * mixSum) + wet);
    }
    if (echo) p.echoWritePosition = (p.echoWritePosition + 1) % echoFrames;
    if (chorus) p.chorusWritePosition = (p.chorusWritePosition + 1) % chorusFrames;
  }
}

void renderEffectTail(PcmProcessor& p, std::vector<float>& output) {
  if (p.channelCount == 0 || (p.effects.echoMix <= kActiveMix && p.effects.reverbMix <= kActiveMix)) return;
  const double milliseconds = p.effects.reverbMix > kActiveMix ? 1400.0 : 1.5 * p.effects.echoDelayMilliseconds;
  const uint64_t frames = durationFrames(p.sampleRate, milliseconds, 1, 2 * uint64_t{p.sampleRate});
  p.effectTail.assign(frames * p.channelCount, 0.0f);
  std::vector<float> rendered;
  runEffects(p, p.effectTail, rendered);
  size_t keep = rendered.size() / p.channelCount;
  while (keep > 0) {
    const auto frame = rendered.begin() + static_cast<std::ptrdiff_t>((keep - 1) * p.channelCount);
    if (std::any_of(frame, frame + p.channelCount, [](float s) { return std::fabs(s) >= 0.0005f; })) break;
    --keep;
  }
  output.insert(output.end(), rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(keep * p.channelCount));
}

}  // namespace kolo::qtquick
