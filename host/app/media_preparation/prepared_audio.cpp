#include "media_preparation/prepared_audio.h"

#include "decoded_audio/audio_stream_decoder.h"
#include "rejection/request_admission.h"

#include <QElapsedTimer>

#include <algorithm>

namespace kolo::qtquick {

namespace {

constexpr uint64_t kFirstBufferBytes = 4194304;
constexpr int64_t kFirstBufferMicroseconds = 2000000;

PreparedAudioCheck failed(const QString& message) {
  PreparedAudioCheck check;
  check.message = message;
  return check;
}

PreparedAudioCheck cancelledCheck() {
  PreparedAudioCheck check;
  check.code = PreparedAudioCheck::Cancelled;
  return check;
}

}  // namespace

PreparedAudioCheck openPreparedAudio(const QByteArray& bytes, const std::function<bool()>& cancelled) {
  QElapsedTimer clock;
  clock.start();
  if (cancelled && cancelled()) return cancelledCheck();
  if (bytes.isEmpty() || bytes.size() > kPreparedAudioByteBound)
    return failed(QStringLiteral("Prepared audio must be nonempty and within the 256 MiB playback limit"));
  QString error;
  const auto decoder = AudioStreamDecoder::openBytes(bytes, 0, &error);
  if (!decoder) return failed(error.isEmpty() ? QStringLiteral("Audio decoding failed") : error.left(1024));
  return checkFirstDecodedBuffer(*decoder, cancelled, clock);
}

PreparedAudioCheck checkFirstDecodedBuffer(AudioStreamDecoder& decoder, const std::function<bool()>& cancelled,
                                           const QElapsedTimer& clock) {
  const std::optional<DecodedAudioChunk> chunk = decoder.next();
  if (cancelled && cancelled()) return cancelledCheck();
  if (!chunk) return failed(QStringLiteral("Audio contains no decodable PCM frames"));
  const uint64_t blockBytes = chunk->samples.size() * sizeof(float);
  const int64_t durationUs =
      chunk->sampleRate > 0 ? chunk->frames() * int64_t(1000000) / chunk->sampleRate : kFirstBufferMicroseconds + 1;
  kolo::core::PcmGeometry geometry;
  geometry.sampleRate = static_cast<uint64_t>(std::max(chunk->sampleRate, 0));
  geometry.channels = static_cast<uint64_t>(std::max(chunk->channels, 0));
  geometry.bytesPerSample = sizeof(float);
  geometry.frames = static_cast<uint64_t>(chunk->frames());
  geometry.blockBytes = blockBytes;
  geometry.mode = 0;
  if (chunk->frames() <= 0 || blockBytes > kFirstBufferBytes || durationUs > kFirstBufferMicroseconds ||
      !kolo::core::admitPcmGeometry(geometry))
    return failed(QStringLiteral("Decoded audio has unsupported or over-limit PCM geometry"));
  PreparedAudioCheck check;
  check.code = PreparedAudioCheck::Decodable;
  check.sampleRate = chunk->sampleRate;
  check.channelCount = chunk->channels;
  check.frameCount = chunk->frames();
  check.elapsedMilliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  return check;
}

QVariantMap qualifyPreparedAudio(const QByteArray& bytes, const PreparationCancel& cancel) {
  const auto cancelled = [&cancel] { return cancel && cancel->load(); };
  const PreparedAudioCheck check = openPreparedAudio(bytes, cancelled);
  if (check.code == PreparedAudioCheck::Cancelled || cancelled()) return {{QStringLiteral("cancelled"), true}};
  if (check.code != PreparedAudioCheck::Decodable)
    return {{QStringLiteral("ok"), false},
            {QStringLiteral("reason"), QStringLiteral("Audio cannot be decoded: %1").arg(check.message)}};
  return {{QStringLiteral("ok"), true}, {QStringLiteral("bytes"), bytes}};
}

}  // namespace kolo::qtquick
