#include "library/audio_qualification.h"

#include "decoded_audio/audio_stream_decoder.h"
#include "media_preparation/prepared_audio.h"

#include "media/regular_file.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QString kPlainFileRule =
    QStringLiteral("Audio must be a readable regular nonsymlink file within the 256 MiB playback limit");

AudioQualification fromCheck(const PreparedAudioCheck& check) {
  AudioQualification result;
  result.status = check.code;
  result.message = check.code == PreparedAudioCheck::Failed ? check.message : QString();
  if (check.code == PreparedAudioCheck::Decodable) {
    result.sampleRate = check.sampleRate;
    result.channelCount = check.channelCount;
    result.frameCount = check.frameCount;
  }
  result.elapsedMilliseconds = check.elapsedMilliseconds;
  return result;
}

AudioQualification cancelled() {
  AudioQualification result;
  result.status = 2;
  return result;
}

// -1 when the path does not name something (links are not followed).
qint64 linkSize(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<qint64>(info.st_size) : -1;
}

}  // namespace

AudioQualification qualifyAudioFile(const QString& path, const AudioCancelTest& cancel) {
  if (cancel && cancel()) return cancelled();
  QElapsedTimer clock;
  clock.start();
  AudioQualification refused;
  refused.message = kPlainFileRule;
  const QByteArray encoded = QFile::encodeName(path);
  const qint64 before = path.isEmpty() ? -1 : linkSize(encoded);
  if (before <= 0 || before > kPreparedAudioByteBound) return refused;
  // Opened without following a link or blocking on a FIFO swapped in since.
  const auto file = core::RegularFile::open(encoded.toStdString());
  if (!file || static_cast<qint64>(file->size()) != before) return refused;
  QString error;
  const auto decoder = AudioStreamDecoder::openPath(path, 0, &error);
  AudioQualification result;
  if (decoder) {
    result = fromCheck(checkFirstDecodedBuffer(*decoder, cancel, clock));
  } else {
    result.message = error.isEmpty() ? QStringLiteral("Audio decoding failed") : error.left(1024);
  }
  if (cancel && cancel()) return cancelled();
  struct stat opened {};
  if (::fstat(file->descriptor(), &opened) != 0 || opened.st_size != before || linkSize(encoded) != before) {
    result.status = 1;
    result.message = QStringLiteral("Audio changed during decoder qualification");
  }
  result.elapsedMilliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  return result;
}

AudioQualification qualifyPreparedAudioBytes(const QByteArray& bytes, const AudioCancelTest& cancel) {
  return fromCheck(openPreparedAudio(bytes, cancel));
}

}  // namespace kolo::qtquick
