// The source identity check and the peak overview of a whole file.
#include "editor/audio_pipelines.h"

#include "editor/ffmpeg_stream.h"
#include "inspection/tool_runner.h"
#include "worker/file_digest.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sonmill {
namespace {

constexpr int kSliceMs = 30;
constexpr qint64 kWaveformTimeMs = 180000;
constexpr qint64 kWaveformErrorCap = 8192;
constexpr qint64 kWaveformFrameCap = 345600000;  // 12 hours at 8 kHz
constexpr int kPeaks = 2048;

// Buckets of `width` frames; at 4096 buckets pairs merge and the width doubles.
struct PeakBuckets {
  QList<float> buckets;
  qint64 width = 64;
  qint64 filled = 0;
  float peak = 0;

  void add(float value) {
    peak = std::max(peak, value);
    if (++filled == width) close();
  }
  void close() {
    buckets.append(std::min(peak, 1.0F));
    peak = 0;
    filled = 0;
    if (buckets.size() < 2 * kPeaks) return;
    for (int j = 0; j < kPeaks; ++j) buckets[j] = std::max(buckets[2 * j], buckets[2 * j + 1]);
    buckets.resize(kPeaks);
    width *= 2;
  }
};

}  // namespace

bool sourceUnchanged(const QString& path, const QByteArray& identity, const CancelFlagRef& cancel) {
  const QByteArray digest = fileSha256(path, cancel);
  return !digest.isEmpty() && digest == identity;
}

AudioJobResult buildWaveform(const QString& path, const QByteArray& identity, const CancelFlagRef& cancel,
                             int channel) {
  if (findInspectionTool(QStringLiteral("ffmpeg")).isEmpty())
    return AudioJobResult::failure(QStringLiteral("FFmpeg is needed to build waveforms."));
  if (!sourceUnchanged(path, identity, cancel))
    return AudioJobResult::failure(QStringLiteral("Source changed or waveform cancelled. Reopen the file."));
  AudioJobResult result = decodeWaveform(path, cancel, channel);
  if (result.ok && !sourceUnchanged(path, identity, cancel))
    return AudioJobResult::failure(QStringLiteral("The source changed while decoding. Reopen it."));
  return result;
}

AudioJobResult decodeWaveform(const QString& path, const CancelFlagRef& cancel, int channel) {
  const QString ffmpeg = findInspectionTool(QStringLiteral("ffmpeg"));
  if (ffmpeg.isEmpty()) return AudioJobResult::failure(QStringLiteral("FFmpeg is needed to build waveforms."));
  if (channel < -1 || channel > 31) return AudioJobResult::failure(QStringLiteral("Invalid waveform channel."));

  QStringList arguments{"-nostdin", "-v", "error", "-protocol_whitelist", "file", "-i", path, "-map", "0:a:0", "-vn"};
  if (channel >= 0) arguments << "-af" << QStringLiteral("pan=mono|c0=c%1").arg(channel);
  arguments << "-ac" << "2" << "-ar" << "8000" << "-f" << "f32le" << "-";
  FfmpegStream stream;
  if (!stream.start(ffmpeg, arguments))
    return AudioJobResult::failure(QStringLiteral("Cannot start waveform decoding."));

  PeakBuckets peaks;
  qint64 frames = 0;
  RecordSplitter splitter(8);
  QElapsedTimer clock;
  clock.start();
  while (true) {
    stream.readSlice(kSliceMs, [&](const QByteArray& piece) {
      return splitter.feed(piece, [&](const char* record) {
        float samples[2];
        std::memcpy(samples, record, sizeof samples);
        ++frames;
        const bool finite = std::isfinite(samples[0]) && std::isfinite(samples[1]);
        // A frame with a non-finite sample still takes its place in the bucket.
        peaks.add(finite ? std::max(std::fabs(samples[0]), std::fabs(samples[1])) : 0.0F);
        return true;
      });
    });
    if (cancelRequested(cancel) || clock.elapsed() > kWaveformTimeMs ||
        stream.errorOutput().size() > kWaveformErrorCap || frames > kWaveformFrameCap) {
      stream.kill();
      return AudioJobResult::failure(
          QStringLiteral("Waveform cancelled or exceeded the 12-hour/3-minute decoding bounds."));
    }
    if (stream.finished()) break;
  }
  if (peaks.filled > 0) peaks.close();
  if (!stream.exitedCleanly() || splitter.hasPartial() || frames == 0)
    return AudioJobResult::failure(QStringLiteral("Could not decode a waveform for this file."));

  AudioJobResult result;
  result.ok = true;
  result.durationMs = frames * 1000 / 8000;
  const qint64 count = peaks.buckets.size();
  for (qint64 i = 0; i < kPeaks; ++i) {
    const qint64 bucket = std::min(i * frames / kPeaks / peaks.width, count - 1);
    result.peaks.append(peaks.buckets[bucket]);
  }
  return result;
}

}  // namespace sonmill
