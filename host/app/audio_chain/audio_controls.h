// What a processor asks of its worker, kept under the handoff's lock.
#pragma once

#include "audio_chain/effect_parameters.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kolo::qtquick {

inline constexpr int requestedBandGainCount = 20;

struct AudioControls {
  std::array<double, requestedBandGainCount> bandGains{};
  EffectParameters effects;
  double volume = 1.0;
  double tempo = 1.0;
  int32_t keySemitones = 0;
  bool spectralMeterEnabled = true;
  QString transportState;

  // Numbers compare as numbers, so a NaN never equals anything and a setter
  // given one always wakes the worker.
  bool operator==(const AudioControls&) const = default;
};

}  // namespace kolo::qtquick
