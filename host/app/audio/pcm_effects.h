// Echo, reverb and chorus of a processing chain, mixed with the dry signal
// in single precision and soft-clipped.
#pragma once

#include "audio_chain/pcm_processor.h"

#include <span>
#include <vector>

namespace kolo::qtquick {

// Non-finite values take their default; then each is held in its range.
EffectParameters clampEffectParameters(const EffectParameters& values);

// Sizes the lines for the processor's rate and channels (nothing before a
// format is set). Throws std::invalid_argument "Invalid audio frame sizing".
void allocateEffectBuffers(PcmProcessor& processor);

// Zeroes every line, position and state; mixes jump to their targets.
void clearEffectState(PcmProcessor& processor);

void runEffects(PcmProcessor& processor, std::span<const float> input, std::vector<float>& output);

// Appends the ring-out of echo and reverb, without its silent end.
void renderEffectTail(PcmProcessor& processor, std::vector<float>& output);

float readDelayInterpolated(std::span<const float> line, uint64_t writePosition, uint64_t frames, uint32_t channels,
                            uint32_t channel, double delay);

// Above 1 and below -1 the signal bends towards ±1 instead of clipping.
float softClip(float out);

}  // namespace kolo::qtquick
