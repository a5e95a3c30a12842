// Large media files for the benchmarks, made once per run with ffmpeg in a
// temporary folder.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace sonmill::bench {

inline QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

inline bool encode(const QString& path, const QStringList& input) {
  QProcess ffmpeg;
  ffmpeg.start("/usr/bin/ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + input + QStringList{path});
  return ffmpeg.waitForFinished(1200000) && ffmpeg.exitCode() == 0;
}

// About 100 MB: an MP3 padded with zero bytes, which the MP3 path hashes and
// copies but does not decode.
inline const QString& paddedMp3() {
  static const QString path = [] {
    const QString file = folder().filePath("big.mp3");
    encode(file, {"-f", "lavfi", "-i", "sine=duration=5"});
    QFile out(file);
    out.open(QIODevice::Append);
    out.write(QByteArray(100 * 1000 * 1000, '\0'));
    return file;
  }();
  return path;
}

// White noise FLAC, which barely compresses: about 87 kB per second.
inline QString noiseFlac(const QString& name, int seconds) {
  const QString file = folder().filePath(name);
  encode(file, {"-f", "lavfi", "-i", QStringLiteral("anoisesrc=duration=%1:sample_rate=44100:amplitude=0.9").arg(seconds),
                "-ac", "2", "-sample_fmt", "s16"});
  return file;
}

}  // namespace sonmill::bench
