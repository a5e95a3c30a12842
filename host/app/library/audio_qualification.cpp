#include "library/audio_qualification.h"

#include "decoded_audio/audio_stream_decoder.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace kolo::qtquick {
namespace {

constexpr qint64 kPlaybackSizeLimit = 268435456;

}  // namespace

AudioQualification qualifyAudioFile(const QString& path, const AudioCancelTest& cancel) {
  AudioQualification result;
  if (cancel && cancel()) {
    result.status = 2;
    return result;
  }
  QElapsedTimer clock;
  clock.start();
  const QFileInfo before(path);
  if (path.isEmpty() || before.isSymLink() || !before.isFile() || before.size() <= 0 ||
      before.size() > kPlaybackSizeLimit) {
    result.message = QStringLiteral("Audio must be a readable regular nonsymlink file within the 256 MiB playback limit");
    return result;
  }
  QString error;
  const auto decoder = AudioStreamDecoder::openPath(path, 0, &error);
  const auto chunk = decoder ? decoder->next() : std::nullopt;
  if (chunk && chunk->frames() > 0) {
    result.status = 0;
    result.sampleRate = chunk->sampleRate;
    result.channelCount = chunk->channels;
    result.frameCount = chunk->frames();
  } else {
    result.message = decoder ? QStringLiteral("Audio contains no decodable PCM frames")
                             : (error.isEmpty() ? QStringLiteral("Audio decoding failed") : error.left(1024));
  }
  if (cancel && cancel()) {
    result.status = 2;
    result.message.clear();
  } else if (QFileInfo(path).size() != before.size()) {
    result.status = 1;
    result.message = QStringLiteral("Audio changed during decoder qualification");
  }
  result.elapsedMilliseconds = static_cast<double>(clock.nsecsElapsed()) / 1000000.0;
  return result;
}

}  // namespace kolo::qtquick
