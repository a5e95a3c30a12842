// The vocal effect values the operator state sends to each audio processor.
#pragma once

namespace kolo::qtquick {

// Defaults leave every effect silent; the ranges are kept where a record is
// stored in a processing chain.
struct EffectParameters {
  double echoMix = 0.0;
  double echoDelayMilliseconds = 320.0;
  double echoFeedback = 0.22;
  double echoDamping = 0.35;
  double reverbMix = 0.0;
  double reverbRoomSize = 0.5;
  double reverbDamping = 0.5;
  double chorusMix = 0.0;
  double chorusRateHz = 0.8;
  double chorusDepthMilliseconds = 8.0;
  double chorusDelayMilliseconds = 18.0;

  bool operator==(const EffectParameters&) const = default;
};

}  // namespace kolo::qtquick
