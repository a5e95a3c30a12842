// The 15-band peaking equaliser of a processing chain: design with smoothed
// coefficient changes, and the per-sample run.
#pragma once

#include "audio_chain/pcm_processor.h"

#include <cmath>
#include <span>

namespace kolo::qtquick {

// Designs for `rate` and `channels` from the first 15 of `gains` (dB). A new
// rate or channel count, or the first design, jumps straight to the new
// curve; otherwise changed bands ramp over 10 ms.
void designEqualizer(PcmEqualizer& equalizer, double rate, int channels, std::span<const double> gains);

double processEqualizerSample(EqualizerBandState& band, double x);

// Sanitised and equalised copy of `samples`; `configuredChannels` as in the chain.
void runEqualizer(PcmEqualizer& equalizer, uint32_t configuredChannels, std::span<const float> samples,
                  std::span<float> out);

// Bands that still filter something: not flat, or ramping.
void rebuildActiveBands(PcmEqualizer& equalizer);

// NaN and infinity become 0, the rest is clamped to -1..1.
inline float sanitizeSample(double x) {
  if (!std::isfinite(x)) return 0.0f;
  return static_cast<float>(x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x));
}

}  // namespace kolo::qtquick
