// The route meters: 15 Goertzel band levels over a 50 ms mono window.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace kolo::qtquick {

inline constexpr int kMeterBands = 15;
using MeterLevels = std::array<double, kMeterBands>;

// Frames of the analysis window: 50 ms of `rate`, at least 1, at most `frames`.
size_t meterWindowFrames(double rate, size_t frames);

// 0..1 from the Goertzel power of `window` at `frequency`.
double goertzelLevel(std::span<const double> window, double frequency, double rate);

// Rises quickly, falls slowly.
double smoothMeterLevel(double previous, double next);

// Averages the last window frames of `block` over `channels` into `window`
// and smooths every band level of `levels` towards the new ones.
void updateSpectralLevels(std::span<const float> block, int channels, double rate, std::vector<double>& window,
                          MeterLevels& levels);

}  // namespace kolo::qtquick
