#include "document/spectrum_analyzer.h"

extern "C" {
#include <libavutil/tx.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sonmill {
namespace {

constexpr int kN = SpectrumAnalyzer::kRingSize;

float sampleAt(const PcmView& pcm, std::size_t index) {
  float value = 0.0F;
  switch (pcm.format) {
    case SampleFormat::UInt8:
      value = (static_cast<const uint8_t*>(pcm.data)[index] - 128.0F) / 128.0F;
      break;
    case SampleFormat::Int16:
      value = static_cast<const int16_t*>(pcm.data)[index] / 32768.0F;
      break;
    case SampleFormat::Int32:
      value = static_cast<float>(static_cast<const int32_t*>(pcm.data)[index] / 2147483648.0);
      break;
    case SampleFormat::Float:
      value = static_cast<const float*>(pcm.data)[index];
      break;
    case SampleFormat::Unknown:
      break;
  }
  if (!std::isfinite(value)) return 0.0F;
  return std::clamp(value, -1.0F, 1.0F);
}

const std::array<double, kN>& hannWindow() {
  static const auto window = [] {
    std::array<double, kN> w{};
    for (int j = 0; j < kN; ++j) w[j] = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * j / (kN - 1)));
    return w;
  }();
  return window;
}

}  // namespace

struct PowerSpectrum::Transform {
  AVTXContext* context = nullptr;
  av_tx_fn run = nullptr;
  alignas(64) std::array<float, kN> input{};
  alignas(64) std::array<AVComplexFloat, kN / 2 + 1> output{};
  ~Transform() { av_tx_uninit(&context); }
};

PowerSpectrum::PowerSpectrum() : transform_(std::make_unique<Transform>()) {
  const float scale = 1.0F;
  if (av_tx_init(&transform_->context, &transform_->run, AV_TX_FLOAT_RDFT, 0, kN, &scale, 0) < 0)
    transform_->context = nullptr;
}

PowerSpectrum::~PowerSpectrum() = default;

void PowerSpectrum::compute(const std::array<float, kN>& samples, std::array<double, kN / 2 + 1>& power) {
  if (!transform_->context) {
    power.fill(0.0);
    return;
  }
  transform_->input = samples;
  transform_->run(transform_->context, transform_->output.data(), transform_->input.data(), sizeof(float));
  for (int k = 0; k <= kN / 2; ++k) {
    const AVComplexFloat& bin = transform_->output[k];
    power[k] = static_cast<double>(bin.re) * bin.re + static_cast<double>(bin.im) * bin.im;
  }
}

bool SpectrumAnalyzer::feed(const PcmView& pcm) {
  if (!pcm.data || pcm.frames == 0 || pcm.channels <= 0 || pcm.sampleRate <= 0 || pcm.format == SampleFormat::Unknown)
    return false;
  const int kept = std::min(pcm.channels, kMaxChannels);
  if (kept != channels_ || pcm.sampleRate != sampleRate_) {
    filled_ = 0;
    writePos_ = 0;
    levels_.fill(0.0);
    channels_ = kept;
    sampleRate_ = pcm.sampleRate;
  }
  const std::size_t first = pcm.frames > kN ? pcm.frames - kN : 0;
  for (std::size_t frame = first; frame < pcm.frames; ++frame) {
    for (int channel = 0; channel < kept; ++channel)
      ring_[channel][writePos_] = sampleAt(pcm, frame * static_cast<std::size_t>(pcm.channels) + channel);
    writePos_ = (writePos_ + 1) % kN;
    filled_ = std::min(filled_ + 1, kN);
  }
  return filled_ == kN;
}

std::array<double, SpectrumAnalyzer::kBands> SpectrumAnalyzer::levels() {
  std::array<double, kBands> none{};
  if (filled_ < kN || sampleRate_ < 1) return none;
  std::array<double, kN / 2 + 1> sum{};
  std::array<double, kN / 2 + 1> power{};
  std::array<float, kN> windowed{};
  const auto& window = hannWindow();
  for (int channel = 0; channel < channels_; ++channel) {
    for (int j = 0; j < kN; ++j)
      windowed[j] = static_cast<float>(ring_[channel][(writePos_ + j) % kN] * window[j]);
    fft_.compute(windowed, power);
    for (int k = 1; k <= kN / 2; ++k) sum[k] += power[k] / channels_;
  }
  const double hi = std::min(sampleRate_ / 2.0, 20000.0);
  const double lo = std::min(hi / 2.0, 40.0);
  const double ratio = hi / lo;
  const auto binAt = [&](int edge) {
    return std::ceil(lo * std::pow(ratio, edge / static_cast<double>(kBands)) * kN / sampleRate_);
  };
  for (int band = 0; band < kBands; ++band) {
    const int firstBin = static_cast<int>(std::clamp(binAt(band), 1.0, kN / 2.0));
    const int lastBin = std::max(firstBin, static_cast<int>(std::min(binAt(band + 1) - 1.0, kN / 2.0)));
    double peak = 0.0;
    for (int k = firstBin; k <= lastBin; ++k) peak = std::max(peak, sum[k]);
    const double amplitude = std::sqrt(peak) * 4.0 / kN;
    const double level =
        amplitude <= 0.000001 ? 0.0 : std::clamp((20.0 * std::log10(amplitude) + 60.0) / 60.0, 0.0, 1.0);
    levels_[band] += (level - levels_[band]) * (level > levels_[band] ? 0.7 : 0.3);
  }
  return levels_;
}

void SpectrumAnalyzer::reset() {
  channels_ = 0;
  sampleRate_ = 0;
  filled_ = 0;
  writePos_ = 0;
  levels_.fill(0.0);
}

}  // namespace sonmill
