#include "editor/spectrum_accumulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sonmill {
namespace {

using Power = std::array<double, SpectrumAccumulator::kBins>;

double level(double power) { return power > 0 ? std::max(10.0 * std::log10(power), -120.0) : -120.0; }

// Band j is bins 8j..8j+7; the last band also takes the Nyquist bin.
QVariantList bandLevels(const Power& power) {
  QVariantList levels;
  levels.reserve(SpectrumAccumulator::kBands);
  for (int band = 0; band < SpectrumAccumulator::kBands; ++band) {
    const int first = band * 8;
    const int last = band == SpectrumAccumulator::kBands - 1 ? SpectrumAccumulator::kBins - 1 : first + 7;
    levels.append(level(*std::max_element(power.begin() + first, power.begin() + last + 1)));
  }
  return levels;
}

}  // namespace

SpectrumAccumulator::SpectrumAccumulator(int channels, double sampleRate, int64_t frames)
    : channels_(std::clamp(channels, 1, 32)),
      sampleRate_(sampleRate),
      frames_(std::max<int64_t>(frames, 0)),
      window_(std::min<int64_t>(frames_, kWindow)),
      planned_(static_cast<int>(std::clamp<int64_t>(frames_ / kWindow, 1, kMaxColumns))),
      buffer_(static_cast<size_t>(channels_) * kWindow, 0.0F) {
  // Hann over the M frames of a column, zero past them.
  for (int64_t n = 0; n < window_ && window_ > 1; ++n) {
    hann_[static_cast<size_t>(n)] =
        (1.0 - std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(window_ - 1))) / 2.0;
    hannSum_ += hann_[static_cast<size_t>(n)];
  }
}

int64_t SpectrumAccumulator::columnStart(int column) const {
  if (planned_ == 1) return 0;
  return (frames_ - window_) * column / (planned_ - 1);
}

void SpectrumAccumulator::addColumn() {
  if (window_ <= 2) return;
  std::array<float, kWindow> windowed{};
  Power column{};
  Power power{};
  for (int channel = 0; channel < channels_; ++channel) {
    const float* samples = buffer_.data() + static_cast<size_t>(channel) * kWindow;
    for (size_t n = 0; n < kWindow; ++n) windowed[n] = static_cast<float>(samples[n] * hann_[n]);
    transform_.compute(windowed, power);
    for (int bin = 0; bin < kBins; ++bin) {
      // A full-scale sine centred on a bin gives power 1.
      const double gain = (bin == 0 || bin == kBins - 1 ? 1.0 : 2.0) / hannSum_;
      column[static_cast<size_t>(bin)] += power[static_cast<size_t>(bin)] * gain * gain / channels_;
    }
  }
  spectrogram_.append(QVariant(bandLevels(column)));
  for (int bin = 0; bin < kBins; ++bin) total_[static_cast<size_t>(bin)] += column[static_cast<size_t>(bin)];
}

QVariantMap SpectrumAccumulator::result() const {
  if (counted_ == 0 || spectrogram_.isEmpty()) return {};
  Power average{};
  for (int bin = 0; bin < kBins; ++bin) average[static_cast<size_t>(bin)] = total_[static_cast<size_t>(bin)] / counted_;
  const auto peak = std::max_element(total_.begin(), total_.end());
  const double dominant = *peak > 0 ? sampleRate_ * static_cast<double>(peak - total_.begin()) / kWindow : 0.0;
  return {{QStringLiteral("spectrum"), bandLevels(average)},
          {QStringLiteral("spectrogram"), spectrogram_},
          {QStringLiteral("columns"), counted_},
          {QStringLiteral("bands"), kBands},
          {QStringLiteral("nyquist"), sampleRate_ * 0.5},
          {QStringLiteral("resolution"), sampleRate_ / kWindow},
          {QStringLiteral("windowSamples"), static_cast<int>(window_)},
          {QStringLiteral("dominantHz"), dominant}};
}

}  // namespace sonmill
