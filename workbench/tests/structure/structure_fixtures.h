// Chaptered MP4 files as ffmpeg writes them, PATH stand-ins for the tools,
// and byte edits of one atom, for the structure check and the MP4 copies.
#pragma once

#include "support/media_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace sonmill::testing {

inline bool runFfmpeg(const QStringList& arguments) {
  QProcess process;
  process.start("/usr/bin/ffmpeg", QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments);
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

struct FixtureChapter {
  int startMs;
  QString title;
};

// `seconds` of AAC tone in an M4A with the chapters given, each ending where
// the next starts (the last at the end).
inline bool makeChapteredM4a(const QString& file, const QList<FixtureChapter>& chapters, int seconds = 2,
                             const QStringList& extra = {}) {
  QByteArray meta = ";FFMETADATA1\n";
  for (qsizetype i = 0; i < chapters.size(); ++i) {
    const int end = i + 1 < chapters.size() ? chapters[i + 1].startMs : seconds * 1000;
    meta += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + QByteArray::number(chapters[i].startMs) +
            "\nEND=" + QByteArray::number(end) + "\ntitle=" + chapters[i].title.toUtf8() + "\n";
  }
  const QString metaFile = file + ".txt";
  if (!writeBytes(metaFile, meta)) return false;
  const bool made = runFfmpeg(QStringList{"-f", "lavfi", "-i", "sine=duration=" + QString::number(seconds), "-i",
                                          metaFile, "-map_metadata", "1", "-map_chapters", "1", "-c:a", "aac"} +
                              extra + QStringList{file});
  QFile::remove(metaFile);
  return made;
}

// Offset of the first atom of `type` after `from`, found by its type bytes.
inline qsizetype atomOffset(const QByteArray& bytes, const QByteArray& type, qsizetype from = 0) {
  const qsizetype at = bytes.indexOf(type, from);
  return at < 4 ? -1 : at - 4;
}

// The length prefix of the text sample "Two" made longer than its sample.
inline void damageSampleTwo(const QString& file) {
  QByteArray bytes = fileBytes(file);
  const qsizetype title = bytes.indexOf(QByteArray("\x00\x03Two", 5));
  ASSERT_GT(title, 0);
  bytes[title + 1] = char(0x7F);
  ASSERT_TRUE(writeBytes(file, bytes));
}

// PATH holds only a folder of the named tools: links to the real ones or
// small shell programs.
class ToolPath {
 public:
  ToolPath() : saved_(qgetenv("PATH")) {
    QDir(folder_.path()).mkdir("bin");
    qputenv("PATH", bin().toLocal8Bit());
  }
  ~ToolPath() { qputenv("PATH", saved_); }
  ToolPath(const ToolPath&) = delete;
  ToolPath& operator=(const ToolPath&) = delete;

  QString bin() const { return folder_.filePath("bin"); }
  void real(const QString& name) { QFile::link("/usr/bin/" + name, bin() + "/" + name); }
  void script(const QString& name, const QByteArray& body) {
    const QString file = bin() + "/" + name;
    writeBytes(file, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // An ffmpeg that runs `body` for the strict decode only.
  void decodeScript(const QByteArray& body) {
    script("ffmpeg", "case \"$*\" in *-xerror*) ;; *) exec /usr/bin/ffmpeg \"$@\";; esac\n" + body);
  }

 private:
  QTemporaryDir folder_;
  QByteArray saved_;
};

}  // namespace sonmill::testing
