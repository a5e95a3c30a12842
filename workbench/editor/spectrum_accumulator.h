// The coarse spectrogram (up to 256 columns of 128 bands) and average
// spectrum of one selection analysis, fed sample by sample as the decoder
// streams, with one 2048-frame window per channel.
#pragma once

#include "document/spectrum_analyzer.h"

#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <vector>

namespace sonmill {

class SpectrumAccumulator {
 public:
  static constexpr int kWindow = 2048;
  static constexpr int kBins = kWindow / 2 + 1;
  static constexpr int kBands = 128;
  static constexpr int kMaxColumns = 256;

  // `channels` 1..32, `frames` the length the selection should deliver.
  SpectrumAccumulator(int channels, double sampleRate, int64_t frames);

  // Sample `index` of the interleaved run.
  void feed(int64_t index, float sample) {
    if (counted_ >= planned_) return;
    const int64_t frame = index / channels_;
    const int channel = static_cast<int>(index % channels_);
    const int64_t start = columnStart(counted_);
    if (frame < start || frame >= start + window_) return;
    buffer_[static_cast<size_t>(channel) * kWindow + static_cast<size_t>(frame - start)] = sample;
    if (channel == channels_ - 1 && frame == start + window_ - 1) {
      addColumn();
      ++counted_;
    }
  }

  // Empty when no column could be computed.
  QVariantMap result() const;

  int plannedColumns() const { return planned_; }
  int windowSamples() const { return static_cast<int>(window_); }

 private:
  int64_t columnStart(int column) const;
  void addColumn();

  int channels_;
  double sampleRate_;
  int64_t frames_;
  int64_t window_;
  int planned_;
  int counted_ = 0;
  std::vector<float> buffer_;
  std::array<double, kWindow> hann_{};
  double hannSum_ = 0;
  std::array<double, kBins> total_{};
  QVariantList spectrogram_;
  PowerSpectrum transform_;
};

}  // namespace sonmill
