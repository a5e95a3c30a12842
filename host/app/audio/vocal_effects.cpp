#include "audio/vocal_effects.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {

constexpr double kMixMaxima[3] = {0.28, 0.22, 0.2};
constexpr int64_t kTapResetMs = 2500;
constexpr int kMaxTaps = 8;
constexpr int64_t kPatternHitMs = 110;

double& mixAt(EffectMixes& mixes, int index) {
  return index == 0 ? mixes.echo : (index == 1 ? mixes.reverb : mixes.chorus);
}

void scaleMixes(EffectMixes& mixes, double factor) {
  for (int i = 0; i < 3; ++i) mixAt(mixes, i) = std::clamp(mixAt(mixes, i) * factor, 0.0, kMixMaxima[i]);
}

// Loudest on the beat, a fifth just before the next one.
void duckOnBeat(EffectMixes& mixes, const EffectMixInput& in, int64_t now) {
  if (!(in.beatBpm > 0) || in.beatConfidence < 0.25 || in.beatAnchorMs <= 0) return;
  const double period = std::clamp(60000.0 / in.beatBpm, 300.0, 1200.0);
  const double since = static_cast<double>(std::max<int64_t>(now - in.beatAnchorMs, 0));
  const double phase = std::clamp(std::fmod(since, period) / period, 0.0, 1.0);
  scaleMixes(mixes, 1.0 - 0.8 * phase);
}

}  // namespace

bool effectValueChanged(double current, double next) {
  const double a = current + 1.0;
  const double b = next + 1.0;
  return std::fabs(a - b) * 1e12 > std::min(std::fabs(a), std::fabs(b));
}

TapTempo registerTempoTap(QList<int64_t>& taps, int64_t now, double beatConfidence) {
  if (!taps.isEmpty() && now - taps.last() > kTapResetMs) taps.clear();
  taps.append(now);
  while (taps.size() > kMaxTaps) taps.removeFirst();
  TapTempo tempo;
  tempo.confidence = std::max(beatConfidence, 0.35);
  if (taps.size() < 2) return tempo;
  const double interval = static_cast<double>(taps.last() - taps.first()) / static_cast<double>(taps.size() - 1);
  if (interval < 200 || interval > 2000) return tempo;
  tempo.valid = true;
  tempo.intervalMs = interval;
  tempo.bpm = 60000.0 / interval;
  tempo.confidence = 1.0;
  tempo.chorusRateHz = std::clamp(tempo.bpm / 60.0, 0.05, 6.0);
  return tempo;
}

EffectMixes effectiveEffectMixes(const EffectMixInput& in, int64_t now) {
  EffectMixes mixes = in.settings;
  const bool pattern = in.patternEffect >= 0 && !in.patternOffsets.isEmpty() && in.cycleMs >= 1;
  if (pattern) mixAt(mixes, in.patternEffect) = 0;
  scaleMixes(mixes, 1.3);
  duckOnBeat(mixes, in, now);
  if (!pattern) return mixes;
  const int64_t position = ((now - in.patternStartMs) % in.cycleMs + in.cycleMs) % in.cycleMs;
  for (int64_t offset : in.patternOffsets) {
    const int64_t distance = std::abs(position - offset);
    if (std::min(distance, in.cycleMs - distance) > kPatternHitMs) continue;
    double& mix = mixAt(mixes, in.patternEffect);
    EffectMixes settings = in.settings;
    mix = std::clamp(mixAt(settings, in.patternEffect) * 1.3, 0.0, kMixMaxima[in.patternEffect]);
    duckOnBeat(mixes, in, now);
    break;
  }
  return mixes;
}

int effectIndex(const QString& name) {
  const QString lower = name.toLower();
  if (lower == QLatin1String("echo")) return 0;
  if (lower == QLatin1String("reverb")) return 1;
  if (lower == QLatin1String("chorus")) return 2;
  return -1;
}

std::optional<double> beatBpmFromInterval(double intervalMs) {
  if (!(intervalMs >= 300 && intervalMs <= 1200)) return std::nullopt;
  double bpm = 60000.0 / intervalMs;
  while (bpm > 180) bpm /= 2;
  while (bpm < 70) bpm *= 2;
  if (bpm < 70 || bpm > 180) return std::nullopt;
  return bpm;
}

std::optional<BeatTempo> estimateBeatTempo(QList<double> candidates, double currentBpm) {
  if (candidates.size() < 2) return std::nullopt;
  std::sort(candidates.begin(), candidates.end());
  const double median = candidates.at(candidates.size() / 2);
  double spread = 0;
  for (double c : candidates) spread += std::fabs(c - median);
  spread /= static_cast<double>(candidates.size());
  const double stability = std::clamp(1.0 - spread / 18.0, 0.0, 1.0);
  BeatTempo tempo;
  tempo.bpm = currentBpm <= 0 ? median : 0.35 * median + 0.65 * currentBpm;
  tempo.confidence = std::clamp(0.75 * stability + 0.2, 0.0, 1.0);
  return tempo;
}

double beatEnergy(const QList<double>& levels, double peak, double& level) {
  double sum = 0;
  int count = 0;
  for (int i = 3; i <= 11 && i < levels.size(); ++i, ++count) sum += std::clamp(levels.at(i), 0.0, 1.0);
  const double bandMean = sum / std::max(count, 1);
  const double p = std::isfinite(peak) ? std::clamp(peak, 0.0, 1.0) : 0.0;
  level = std::clamp(std::max(p, 4 * bandMean) * 0.52 + level * 0.48, 0.0, 1.0);
  return std::max(p * 0.32, bandMean);
}

bool detectBeatOnset(OnsetState& s, double energy, int64_t now, int64_t anchorMs) {
  const double fast = s.fast <= 0 ? energy : 0.28 * energy + 0.72 * s.fast;
  const double slow = s.slow <= 0 ? energy : 0.965 * s.slow + 0.035 * energy;
  const bool onset = energy > 0.035 && slow > 0.01 && energy > 1.08 * s.previous && fast > 1.22 * slow &&
                     (anchorMs <= 0 || now - anchorMs >= 260);
  s.fast = fast;
  s.slow = slow;
  s.previous = energy;
  return onset;
}

}  // namespace kolo::qtquick
