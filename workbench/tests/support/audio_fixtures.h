// Small audio files made with the system's ffmpeg: a tone with a title.
#pragma once

#include <QProcess>
#include <QString>

namespace sonmill::testing {

inline bool makeTone(const QString& path, const QString& title = "Song") {
  QProcess ffmpeg;
  ffmpeg.start("/usr/bin/ffmpeg", {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.2",
                                   "-metadata", "title=" + title, path});
  return ffmpeg.waitForFinished(30000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

}  // namespace sonmill::testing
