#include "trace/session_trace.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The process has one trace, fixed by its first use: every case here shares
// it, in a data root made before that use.
class SessionTraceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = new QTemporaryDir;
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root->path()));
    qunsetenv("KOLO_SESSION_TRACE_STDOUT");
    qunsetenv("KOLO_SESSION_TRACE_STDOUT_ONLY");
  }

  // The events written since the last call.
  static QList<QJsonObject> newEvents() {
    QFile log(sessionTraceFilePath());
    if (!log.open(QIODevice::ReadOnly)) return {};  // nothing written yet
    log.seek(readSoFar);
    QList<QJsonObject> events;
    for (const QByteArray& line : log.readAll().split('\n'))
      if (!line.isEmpty()) events.append(QJsonDocument::fromJson(line).object());
    readSoFar = log.pos();
    return events;
  }

  static inline QTemporaryDir* root = nullptr;
  static inline qint64 readSoFar = 0;
};

TEST_F(SessionTraceTest, LogsFolderFollowsTheDataRootOnEveryCall) {
  EXPECT_EQ(sessionLogDirectory(), QDir(root->path()).filePath("logs"));
  EXPECT_EQ(QFileInfo(sessionTraceFilePath()).absolutePath(), QDir(root->path()).filePath("logs"));

  for (const char* unset : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    unset ? qputenv("KOLO_UI_SMOKE_DATA_ROOT", unset) : qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
    EXPECT_EQ(sessionLogDirectory(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath("logs"));
  }
  // The session log stays where it was opened.
  EXPECT_EQ(QFileInfo(sessionTraceFilePath()).absolutePath(), QDir(root->path()).filePath("logs"));
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(root->path()));
}

TEST_F(SessionTraceTest, OperationTraceWritesBeginAndOneEnd) {
  newEvents();
  qint64 firstId = 0;
  {
    IoOperationTrace read("index.manifest.read");
    firstId = read.id();
    read.finish("ok", {{"durationMs", -5}, {"outcome", "stale"}, {"bytes", 12}});
    read.finish("failed");
  }
  { IoOperationTrace left("recovery.atomic.write"); }

  const QList<QJsonObject> events = newEvents();
  ASSERT_EQ(events.size(), 4);
  EXPECT_EQ(events[0]["event"], "io.begin");
  EXPECT_EQ(events[0]["details"].toObject(), (QJsonObject{{"id", firstId}, {"operation", "index.manifest.read"}}));
  const QJsonObject end = events[1]["details"].toObject();
  EXPECT_EQ(events[1]["event"], "io.end");
  EXPECT_EQ(end["outcome"], "ok");
  EXPECT_EQ(end["bytes"], 12);
  EXPECT_GE(end["durationMs"].toInteger(), 0);
  EXPECT_EQ(end["id"].toInteger(), firstId);
  EXPECT_EQ(events[3]["details"]["outcome"], "returned");
  EXPECT_EQ(events[3]["details"]["id"].toInteger(), firstId + 1);
  EXPECT_EQ(events[3]["details"]["operation"], "recovery.atomic.write");
}

}  // namespace
