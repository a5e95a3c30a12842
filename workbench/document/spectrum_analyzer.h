// The small live spectrum of what plays: the last 2048 frames of up to eight
// channels, turned into 24 smoothed logarithmic bands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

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

// Power |X(k)|^2, k = 0..1024, of a 2048-point real FFT (libavutil's av_tx).
class PowerSpectrum {
 public:
  static constexpr int kSize = 2048;
  PowerSpectrum();
  ~PowerSpectrum();
  PowerSpectrum(const PowerSpectrum&) = delete;
  PowerSpectrum& operator=(const PowerSpectrum&) = delete;

  void compute(const std::array<float, kSize>& samples, std::array<double, kSize / 2 + 1>& power);

 private:
  struct Transform;
  std::unique_ptr<Transform> transform_;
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
  PowerSpectrum fft_;
  std::array<std::array<float, kRingSize>, kMaxChannels> ring_{};
  std::array<double, kBands> levels_{};
  int filled_ = 0;
  int writePos_ = 0;
  int channels_ = 0;
  int sampleRate_ = 0;
};

}  // namespace sonmill
