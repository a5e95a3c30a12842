// The processing chain of one route, in order: sanitise, equalise, time
// stretch and key, sanitise, effects. Used on the output thread only. Every
// operation may throw std::invalid_argument with a message for the route.
#pragma once

#include "audio_chain/pcm_processor.h"

#include <span>
#include <vector>

namespace kolo::qtquick {

// "Unsupported PCM format" outside 8000..384000 Hz or 1..16 channels.
void configurePcmProcessor(PcmProcessor& processor, uint32_t sampleRate, uint32_t channels);
void resetPcmProcessor(PcmProcessor& processor);
void applyTempoAndKey(PcmProcessor& processor, double tempo, int key, std::span<const double> gains);
void applyEffectParameters(PcmProcessor& processor, const EffectParameters& values);

// "Incomplete PCM frame" for a block that is not whole frames.
void processPcmBlock(PcmProcessor& processor, std::span<const float> samples, std::vector<float>& output);
// What the time stretch still holds, then the effect tail.
void flushPcmProcessor(PcmProcessor& processor, std::vector<float>& output);

}  // namespace kolo::qtquick
