// Small trees for the migration tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Entries of `folder` whose name starts with the staging prefix.
inline QStringList stagingLeftIn(const QString& folder) {
  return QDir(folder).entryList({".calderine-migration-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}
