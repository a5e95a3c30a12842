// The processing chain of one audio worker: time stretch, a 15-band
// equaliser and echo, reverb and chorus. A new chain is neutral and not yet
// configured for any format.
#pragma once

#include "audio_chain/effect_parameters.h"

#include <soundtouch/SoundTouch.h>

#include <array>
#include <cstdint>
#include <vector>

namespace kolo::qtquick {

inline constexpr int equalizerStageBandCount = 15;
inline constexpr std::array<double, equalizerStageBandCount> equalizerCentreFrequencies{
    31.5, 50, 80, 125, 200, 315, 500, 800, 1250, 2000, 3150, 5000, 8000, 12500, 16000};

// One peaking section: y = b0·x + b1·x1 + b2·x2 - a1·y1 - a2·y2.
struct EqualizerBandState {
  std::array<double, 5> coefficients{1, 0, 0, 0, 0};
  std::array<double, 5> targetCoefficients{1, 0, 0, 0, 0};
  std::array<double, 5> rampSteps{};
  uint64_t rampSamplesRemaining = 0;
  bool flat = true;
  double x1 = 0;
  double x2 = 0;
  double y1 = 0;
  double y2 = 0;
};

// Fixed size, so equalising a sample never allocates.
struct EqualizerChannelState {
  std::array<EqualizerBandState, equalizerStageBandCount> bands{};
  std::array<uint64_t, equalizerStageBandCount> activeBands{};
  uint64_t activeBandCount = 0;
};

struct PcmEqualizer {
  double sampleRate = 44100.0;
  bool configured = false;
  bool active = false;
  std::array<double, equalizerStageBandCount> appliedGains{};
  std::vector<EqualizerChannelState> channels = std::vector<EqualizerChannelState>(1);
};

struct PcmProcessor {
  soundtouch::SoundTouch timeStretch;
  PcmEqualizer equalizer;
  std::array<double, 20> requestedGains{};
  std::vector<float> equalizedBlock;
  std::vector<float> stretchedBlock;
  std::vector<float> effectTail;
  std::vector<float> echoLine;
  std::vector<float> chorusLine;
  std::vector<float> combLines;
  std::vector<float> allPassLines;
  EffectParameters effects;
  std::vector<float> echoDampingMemory;
  std::vector<float> highPassOutputMemory;
  std::vector<float> highPassInputMemory;
  std::vector<float> lowPassMemory;
  std::vector<uint64_t> combLineStarts;
  std::vector<uint64_t> allPassLineStarts;
  std::vector<uint64_t> combPositions;
  std::vector<uint64_t> allPassPositions;
  std::vector<float> combMemories;
  uint64_t echoWritePosition = 0;
  uint64_t chorusWritePosition = 0;
  double chorusPhase = 0.0;
  double smoothedEchoMix = 0.0;
  double smoothedReverbMix = 0.0;
  double smoothedChorusMix = 0.0;
  double expectedOutputFrames = 0.0;
  uint64_t receivedOutputFrames = 0;
  uint32_t sampleRate = 0;
  uint32_t channelCount = 0;
  double tempo = 1.0;
  int32_t keySemitones = 0;
};

// Frames still inside the time stretch: expected less received, never below 0.
double pendingTimeStretchFrames(const PcmProcessor& processor);

// The time stretch's initial latency in frames; 0 until a rate is set.
int timeStretchLatencyFrames(PcmProcessor& processor);

}  // namespace kolo::qtquick
