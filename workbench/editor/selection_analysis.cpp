// Peak, RMS, DC and spectrum of a range of the edited output, and the peak
// normalisation gain built on it.
#include "editor/audio_pipelines.h"

#include "editor/ffmpeg_stream.h"
#include "editor/spectrum_accumulator.h"
#include "inspection/technical_properties.h"
#include "inspection/tool_runner.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace sonmill {
namespace {

constexpr int kSliceMs = 30;
constexpr qint64 kAnalysisTimeMs = 600000;
constexpr qint64 kAnalysisErrorCap = 32768;
constexpr qint64 kAnalysisSampleCap = 530841600000;  // 12 hours at 384 kHz on 32 channels

struct ChannelSums {
  double peak = 0;
  double sum = 0;
  double squares = 0;
  qint64 count = 0;
};

}  // namespace

AudioJobResult analyzeAudioSelection(const FileSnapshot& source, const QList<EditSpan>& spans,
                                     const EditEffects& effects, const CancelFlagRef& cancel, qint64 startMs,
                                     qint64 endMs, int channel, bool spectrum) {
  const QString edit = buildEditFilterGraph(spans, effects);
  const QString ffmpeg = findInspectionTool(QStringLiteral("ffmpeg"));
  if (edit.isEmpty() || ffmpeg.isEmpty())
    return AudioJobResult::failure(QStringLiteral("Invalid processing plan or FFmpeg unavailable."));
  if (!sourceUnchanged(source.path, source.identity, cancel))
    return AudioJobResult::failure(QStringLiteral("Source changed or analysis cancelled. Reopen it."));
  const QVariantMap technical = inspectTechnicalProperties(source.path, cancel);
  const qint64 channels = technical.value(QStringLiteral("channels")).toLongLong();
  const qint64 rate = technical.value(QStringLiteral("sampleRate")).toLongLong();
  const qint64 duration = totalSpanDuration(spans);
  const qint64 end = endMs < 0 ? duration : endMs;
  if (channels < 1 || channels > 32 || rate < 1 || rate > 384000 || channel < -1 || channel >= channels ||
      startMs < 0 || startMs >= end || end > duration)
    return AudioJobResult::failure(QStringLiteral("Unsupported channel/rate or invalid analysis range."));

  QString graph = edit + QStringLiteral(";[out]atrim=start=%1:end=%2,asetpts=PTS-STARTPTS").arg(filterSeconds(startMs), filterSeconds(end));
  if (channel >= 0) graph += QStringLiteral(",pan=mono|c0=c%1").arg(channel);
  graph += QStringLiteral("[analysis]");
  const int analysed = channel < 0 ? static_cast<int>(channels) : 1;
  std::vector<ChannelSums> sums(static_cast<size_t>(analysed));
  std::unique_ptr<SpectrumAccumulator> accumulator;
  if (spectrum)
    accumulator = std::make_unique<SpectrumAccumulator>(analysed, static_cast<double>(rate), (end - startMs) * rate / 1000);

  FfmpegStream stream;
  if (!stream.start(ffmpeg, {"-nostdin", "-v", "error", "-protocol_whitelist", "file", "-i", source.path,
                             "-filter_complex", graph, "-map", "[analysis]", "-f", "f32le", "-"}))
    return AudioJobResult::failure(QStringLiteral("Cannot start peak measurement."));

  RecordSplitter splitter(4);
  qint64 samples = 0;
  double overall = 0;
  bool nonFinite = false;
  QElapsedTimer clock;
  clock.start();
  auto bounded = [&] {
    return cancelRequested(cancel) || clock.elapsed() > kAnalysisTimeMs || samples > kAnalysisSampleCap;
  };
  while (true) {
    stream.readSlice(kSliceMs, [&](const QByteArray& piece) {
      splitter.feed(piece, [&](const char* record) {
        float sample;
        std::memcpy(&sample, record, sizeof sample);
        if (!std::isfinite(sample)) {
          nonFinite = true;
          return false;
        }
        if (accumulator) accumulator->feed(samples, sample);
        ChannelSums& sum = sums[static_cast<size_t>(samples % analysed)];
        const double value = sample;
        sum.peak = std::max(sum.peak, std::fabs(value));
        sum.sum += value;
        sum.squares += value * value;
        ++sum.count;
        overall = std::max(overall, std::fabs(value));
        ++samples;
        return true;
      });
      return !nonFinite && !bounded();
    });
    if (nonFinite) {
      stream.kill();
      return AudioJobResult::failure(QStringLiteral("Non-finite decoded audio. Processing refused."));
    }
    if (bounded() || stream.errorOutput().size() > kAnalysisErrorCap) {
      stream.kill();
      return AudioJobResult::failure(QStringLiteral("Peak measurement cancelled or exceeded its bounds."));
    }
    if (stream.finished()) break;
  }
  if (!stream.exitedCleanly() || splitter.hasPartial() || samples == 0)
    return AudioJobResult::failure(QStringLiteral("Could not measure decoded audio."));
  if (!sourceUnchanged(source.path, source.identity, cancel))
    return AudioJobResult::failure(QStringLiteral("Source changed during peak measurement."));
  if (samples % analysed != 0) return AudioJobResult::failure(QStringLiteral("Incomplete decoded channel frame."));

  AudioJobResult result;
  result.ok = true;
  result.peak = overall;
  result.sampleRate = static_cast<int>(rate);
  for (int k = 0; k < analysed; ++k) {
    const ChannelSums& sum = sums[static_cast<size_t>(k)];
    result.channels.append(QVariantMap{{"channel", (channel < 0 ? k : channel) + 1},
                                       {"peak", sum.peak},
                                       {"rms", std::sqrt(sum.squares / static_cast<double>(sum.count))},
                                       {"dc", sum.sum / static_cast<double>(sum.count)},
                                       {"samples", sum.count}});
  }
  if (accumulator) result.spectrum = accumulator->result();
  return result;
}

AudioJobResult peakNormalize(const FileSnapshot& source, const QList<EditSpan>& spans, EditEffects effects,
                             const CancelFlagRef& cancel, double targetDbfs) {
  if (!std::isfinite(targetDbfs) || targetDbfs < -24 || targetDbfs > -0.1)
    return AudioJobResult::failure(QStringLiteral("Choose a peak target from \u221224 to \u22120.1 dBFS."));
  effects.gainDb = 0;
  AudioJobResult result = analyzeAudioSelection(source, spans, effects, cancel, 0, -1, -1, false);
  if (!result.ok) return result;
  if (result.peak <= 0.0000001) return AudioJobResult::failure(QStringLiteral("Silent audio cannot be peak normalized."));
  const double gain = targetDbfs - 20 * std::log10(result.peak);
  if (gain < -60 || gain > 24)
    return AudioJobResult::failure(QStringLiteral("Normalization would exceed the \u221260 to +24 dB gain bounds."));
  result.gainDb = gain;
  return result;
}

}  // namespace sonmill
