// Reading what the trace wrote, for the trace tests.
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <sys/stat.h>

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every line of the file parsed as an object; an unparsable line fails the caller.
inline QList<QJsonObject> traceLines(const QByteArray& bytes, bool* allParsed = nullptr) {
  QList<QJsonObject> lines;
  bool parsed = true;
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.isEmpty()) continue;
    const QJsonDocument document = QJsonDocument::fromJson(line);
    parsed = parsed && document.isObject();
    lines.append(document.object());
  }
  if (allParsed) *allParsed = parsed && (bytes.isEmpty() || bytes.endsWith('\n'));
  return lines;
}

inline mode_t permissionBits(const QString& path) {
  struct stat status {};
  ::lstat(QFile::encodeName(path).constData(), &status);
  return status.st_mode & 07777;
}
