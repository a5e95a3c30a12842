// Audio files of every admitted format, made in the test by ffmpeg, and the
// byte-level edits that tests apply to them.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace sonmill::testing {

// A 0.3 s tone encoded as `path`'s extension asks, with a title; `extra`
// goes before the output (codec or format choices).
inline bool makeEncodedTone(const QString& path, const QStringList& extra = {}, const QString& title = "Song") {
  QProcess ffmpeg;
  QStringList arguments{"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.3",
                        "-metadata", "title=" + title};
  arguments += extra;
  arguments += path;
  ffmpeg.start("/usr/bin/ffmpeg", arguments);
  return ffmpeg.waitForFinished(30000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace sonmill::testing
