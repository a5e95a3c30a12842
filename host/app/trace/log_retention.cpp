#include "log_retention.h"

#include <QDir>
#include <QFile>

namespace kolo::trace {

void pruneSessionLogs(const QString& folder) {
  // QDir::Files without QDir::System lists regular files only; NoSymLinks drops links.
  const QFileInfoList logs = QDir(folder).entryInfoList({QStringLiteral("session-*.jsonl")},
                                                       QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
  for (qsizetype index = kKeptSessionLogs; index < logs.size(); ++index) {
    const QString path = logs[index].filePath();
    if (QFile::remove(path)) QFile::remove(path + QStringLiteral(".crash.bin"));
  }
}

}  // namespace kolo::trace
