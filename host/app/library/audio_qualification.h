// Whether a song's audio decodes: the media check's decode test.
// Stand-in: the file checks and one decoded chunk; the PCM geometry limits
// and the in-memory buffer test come with media preparation.
#pragma once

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

AudioQualification qualifyAudioFile(const QString& path, const AudioCancelTest& cancel);

}  // namespace kolo::qtquick
