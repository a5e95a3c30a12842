#include "trace_files.h"
#include "trace/trace_state.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void touch(const QString& path, int ageHours) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{}\n");
  file.flush();
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * ageHours), QFileDevice::FileModificationTime));
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(SessionLogRetention, KeepsTheSixNewestRegularLogsWithTheirMarkers) {
  QTemporaryDir root;
  const QString logs = root.filePath("logs");
  ASSERT_TRUE(QDir().mkpath(logs));
  // Eight logs (one a previous part), each with a crash marker; the oldest is "a".
  const QStringList names{"session-a.jsonl", "session-b.jsonl.previous.jsonl", "session-c.jsonl", "session-d.jsonl",
                          "session-e.jsonl", "session-f.jsonl", "session-g.jsonl", "session-h.jsonl"};
  for (int index = 0; index < names.size(); ++index) {
    touch(QDir(logs).filePath(names[index]), 100 - index);
    touch(QDir(logs).filePath(names[index] + ".crash.bin"), 1);
  }
  // Older still, but not regular files: never deleted, nor what a link points at.
  touch(root.filePath("target.jsonl"), 500);
  ASSERT_TRUE(QFile::link(root.filePath("target.jsonl"), QDir(logs).filePath("session-link.jsonl")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(logs).filePath("session-fifo.jsonl")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(QDir(logs).filePath("session-folder.jsonl")));
  touch(QDir(logs).filePath("other.jsonl"), 500);

  kolo::trace::TraceState trace(logs);
  const QStringList left = entries(logs);
  for (const char* gone : {"session-a.jsonl", "session-a.jsonl.crash.bin", "session-b.jsonl.previous.jsonl",
                              "session-b.jsonl.previous.jsonl.crash.bin"})
    EXPECT_FALSE(left.contains(gone)) << gone;
  for (const char* kept : {"session-c.jsonl", "session-c.jsonl.crash.bin", "session-h.jsonl", "session-link.jsonl",
                              "session-fifo.jsonl", "session-folder.jsonl", "other.jsonl"})
    EXPECT_TRUE(left.contains(kept)) << kept;
  EXPECT_TRUE(QFileInfo::exists(root.filePath("target.jsonl")));

  trace.write("session.start", {});
  EXPECT_EQ(QDir(logs).entryList({"session-*.jsonl"}, QDir::Files | QDir::NoSymLinks).size(), 7);
}

}  // namespace
