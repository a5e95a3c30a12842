#include "audio/audio_meters.h"

#include "audio_chain/pcm_processor.h"
#include "settings/parameter_checks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolo::qtquick {

size_t meterWindowFrames(double rate, size_t frames) {
  auto window = static_cast<size_t>(rate * 50.0 / 1000.0);
  if (window < 2) window = 1;
  return std::min(window, frames);
}

double goertzelLevel(std::span<const double> window, double frequency, double rate) {
  const double c = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
  double s1 = 0.0;
  double s2 = 0.0;
  for (double x : window) {
    const double s = x + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double n = static_cast<double>(window.size());
  const double power = std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2) / std::max(n * n, 1.0);
  return std::clamp((10.0 * std::log10(std::max(power, 1e-12)) + 72.0) / 72.0, 0.0, 1.0);
}

double smoothMeterLevel(double previous, double next) {
  previous = std::isfinite(previous) ? std::clamp(previous, 0.0, 1.0) : 0.0;
  next = std::clamp(next, 0.0, 1.0);
  const double a = next > previous ? 0.2 : 0.72;
  return (1.0 - a) * next + a * previous;
}

void updateSpectralLevels(std::span<const float> block, int channels, double rate, std::vector<double>& window,
                          MeterLevels& levels) {
  const size_t frames = block.size() / static_cast<size_t>(channels);
  const size_t n = meterWindowFrames(rate, frames);
  window.resize(n);
  const size_t first = frames - n;
  for (size_t f = 0; f < n; ++f) {
    double sum = 0.0;
    for (int c = 0; c < channels; ++c) sum += block[(first + f) * channels + c];
    window[f] = sum / channels;
  }
  for (int b = 0; b < kMeterBands; ++b) {
    const double frequency =
        kolo_audio_param_clamp(KOLO_AUDIO_FILTER_FREQUENCY_WIDE, equalizerCentreFrequencies[b], rate);
    const double safeRate = kolo_audio_param_clamp(KOLO_AUDIO_SAMPLE_RATE, rate, rate);
    levels[b] = smoothMeterLevel(levels[b], goertzelLevel(window, frequency, safeRate));
  }
}

}  // namespace kolo::qtquick
