// Whether a song's audio decodes: the first buffer within the playback
// limits, for a file on disk or for prepared bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace kolo::qtquick {

struct AudioQualification {
  int status = 1;  // 0 qualified, 1 failed, 2 cancelled
  QString message;
  int sampleRate = 0;
  int channelCount = 0;
  qint64 frameCount = 0;
  double elapsedMilliseconds = 0.0;
};

using AudioCancelTest = std::function<bool()>;

// A regular file that is no link, 1 byte to 256 MiB, unchanged while decoded.
AudioQualification qualifyAudioFile(const QString& path, const AudioCancelTest& cancel);
AudioQualification qualifyPreparedAudioBytes(const QByteArray& bytes, const AudioCancelTest& cancel);

}  // namespace kolo::qtquick
