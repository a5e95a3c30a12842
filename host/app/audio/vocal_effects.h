// Rules of the vocal effects on the operator's side: tap tempo, the mixes a
// pattern and the beat make of the operator's settings, and beat following.
// Times are monotonic milliseconds.
#pragma once

#include <QList>

#include <cstdint>
#include <optional>

namespace kolo::qtquick {

// Whether `next` differs from `current` beyond rounding.
bool effectValueChanged(double current, double next);

struct TapTempo {
  double confidence = 0;
  bool valid = false;
  double bpm = 0;
  double intervalMs = 0;
  double chorusRateHz = 0;  // bpm / 60 held to 0.05..6
};

// Appends `now` to `taps` (a list older than 2.5 s starts again; at most 8
// taps) and reads the tempo of the taps.
TapTempo registerTempoTap(QList<int64_t>& taps, int64_t now, double beatConfidence);

struct EffectMixes {
  double echo = 0;
  double reverb = 0;
  double chorus = 0;
};

struct EffectMixInput {
  EffectMixes settings;
  int patternEffect = -1;  // 0 echo, 1 reverb, 2 chorus; -1 no pattern playing
  QList<int64_t> patternOffsets;
  int64_t patternStartMs = 0;
  int64_t cycleMs = 0;
  double beatBpm = 0;
  double beatConfidence = 0;
  int64_t beatAnchorMs = 0;
};

EffectMixes effectiveEffectMixes(const EffectMixInput& input, int64_t now);

// 0 echo, 1 reverb, 2 chorus; -1 for any other name (any case).
int effectIndex(const QString& name);

std::optional<double> beatBpmFromInterval(double intervalMs);

struct BeatTempo {
  double bpm = 0;
  double confidence = 0;
};

// From at least 2 candidates; `currentBpm` above 0 is followed smoothly.
std::optional<BeatTempo> estimateBeatTempo(QList<double> candidates, double currentBpm);

// Energy of one meter update, and the level it moves `level` to.
double beatEnergy(const QList<double>& levels, double peak, double& level);

struct OnsetState {
  double fast = 0;
  double slow = 0;
  double previous = 0;
};

bool detectBeatOnset(OnsetState& state, double energy, int64_t now, int64_t anchorMs);

}  // namespace kolo::qtquick
