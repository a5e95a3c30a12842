// Index roots, media trees and stand-in indexer scripts for the song index tests.
#pragma once

#include "trace/session_trace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick::testing {

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// An executable shell script standing in for the indexer.
inline QString writeScript(const QString& folder, const QByteArray& body) {
  const QString path = folder + "/fake-indexer.sh";
  writeFile(path, "#!/bin/sh\n" + body);
  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return path;
}

// Runs the built indexer over `media` into `indexRoot`.
inline void buildIndex(const QStringList& media, const QString& indexRoot) {
  QStringList arguments{"rebuild", "--out", indexRoot};
  for (const QString& root : media) arguments << "--media-root" << root;
  QProcess indexer;
  indexer.start(QStringLiteral(KOLO_INDEXER_PATH), arguments);
  ASSERT_TRUE(indexer.waitForFinished(30000));
  ASSERT_EQ(indexer.exitCode(), 0) << indexer.readAllStandardError().toStdString();
}

template <class Condition>
bool processEventsUntil(Condition done, int timeoutMs = 15000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Details of the events named `name`, or of the "io.end" of operation
// `name`, written since the reader was made.
class TraceReader {
 public:
  TraceReader() {
    writeSessionTraceEvent(QStringLiteral("test.mark"));
    QFile log(sessionTraceFilePath());
    if (log.open(QIODevice::ReadOnly)) start_ = log.size();
  }
  QList<QJsonObject> events(const QString& name) const {
    QFile log(sessionTraceFilePath());
    QList<QJsonObject> found;
    if (!log.open(QIODevice::ReadOnly)) return found;
    log.seek(start_);
    for (const QByteArray& line : log.readAll().split('\n')) {
      const QJsonObject event = QJsonDocument::fromJson(line).object();
      const QJsonObject details = event.value("details").toObject();
      if (event.value("event").toString() == name ||
          (event.value("event").toString() == "io.end" && details.value("operation").toString() == name))
        found.append(details);
    }
    return found;
  }

 private:
  qint64 start_ = 0;
};

}  // namespace kolo::qtquick::testing
