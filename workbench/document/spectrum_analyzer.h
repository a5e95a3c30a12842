// The small live spectrum of what plays: the last 2048 frames of up to eight
// channels, turned into 24 smoothed logarithmic bands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sonmill {

enum class SampleFormat { Unknown, UInt8, Int16, Int32, Float };

// A view of interleaved frames as the decoder hands them over.
struct PcmView {
  SampleFormat format = SampleFormat::Unknown;
  int channels = 0;
  int sampleRate = 0;
  std::size_t frames = 0;
  const void* data = nullptr;
};

class SpectrumAnalyzer {
 public:
  static constexpr int kRingSize = 2048;
  static constexpr int kMaxChannels = 8;
  static constexpr int kBands = 24;

  // True when the rings hold 2048 frames.
  bool feed(const PcmView& pcm);
  std::array<double, kBands> levels();
  void reset();

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }

 private:
  std::array<std::array<float, kRingSize>, kMaxChannels> ring_{};
  std::array<double, kBands> levels_{};
  int filled_ = 0;
  int writePos_ = 0;
  int channels_ = 0;
  int sampleRate_ = 0;
};

// 2048-point radix-2 FFT of real input; power |X(k)|^2 for k = 0..1024.
void powerSpectrum(const std::array<float, SpectrumAnalyzer::kRingSize>& samples,
                   std::array<double, SpectrumAnalyzer::kRingSize / 2 + 1>& power);

}  // namespace sonmill
