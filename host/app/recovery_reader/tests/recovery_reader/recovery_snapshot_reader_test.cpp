#include "recovery_reader/recovery_snapshot_reader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

bool acceptAll(const QJsonObject&) { return true; }

class RecoverySnapshotReader : public ::testing::Test {
 protected:
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
  }

  // `{"a":1}` padded with trailing white space to exactly `size` bytes.
  static QByteArray objectOfSize(qint64 size) {
    QByteArray bytes = R"({"a":1})";
    bytes.append(QByteArray(size - bytes.size(), ' '));
    return bytes;
  }

  QTemporaryDir dir_;
  const QJsonObject earlier_{{"earlier", true}};
};

TEST_F(RecoverySnapshotReader, RefusalsLeaveTheObjectUntouched) {
  const struct {
    const char* what;
    QByteArray bytes;
  } refused[] = {
      {"empty file", ""},
      {"top-level array", "[1,2]"},
      {"top-level number", "42"},
      {"top-level string", "\"text\""},
      {"truncated object", R"({"singers":[)"},
      {"not JSON", "event recovery"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.what);
    QJsonObject snapshot = earlier_;
    EXPECT_FALSE(readRecoverySnapshotFile(write("event-recovery.json", row.bytes), snapshot, acceptAll));
    EXPECT_EQ(snapshot, earlier_);
  }
  QJsonObject snapshot = earlier_;
  EXPECT_FALSE(readRecoverySnapshotFile(dir_.filePath("missing.json"), snapshot, acceptAll));
  EXPECT_EQ(snapshot, earlier_);
}

TEST_F(RecoverySnapshotReader, AcceptedFileReplacesTheObjectWhole) {
  QJsonObject snapshot = earlier_;
  const QString path = write("event-recovery.json", R"({"singers":[{"id":"s1"}],"schemaVersion":3})");
  ASSERT_TRUE(readRecoverySnapshotFile(path, snapshot, acceptAll));
  EXPECT_EQ(snapshot, (QJsonObject{{"singers", QJsonArray{QJsonObject{{"id", "s1"}}}}, {"schemaVersion", 3}}));
}

TEST_F(RecoverySnapshotReader, ValidatorSeesTheObjectAndCanRefuseIt) {
  QJsonObject seen;
  const auto refuse = [&seen](const QJsonObject& candidate) {
    seen = candidate;
    return false;
  };
  QJsonObject snapshot = earlier_;
  EXPECT_FALSE(readRecoverySnapshotFile(write("event-recovery.json", R"({"queue":[]})"), snapshot, refuse));
  EXPECT_EQ(seen, (QJsonObject{{"queue", QJsonArray{}}}));
  EXPECT_EQ(snapshot, earlier_);
}

TEST_F(RecoverySnapshotReader, BackupFillsTheObjectTheRefusedMainFileLeft) {
  const QString main = write("event-recovery.json", "[]");
  const QString backup = write("event-recovery.backup.json", R"({"from":"backup"})");
  QJsonObject snapshot;
  EXPECT_FALSE(readRecoverySnapshotFile(main, snapshot, acceptAll));
  ASSERT_TRUE(readRecoverySnapshotFile(backup, snapshot, acceptAll));
  EXPECT_EQ(snapshot, (QJsonObject{{"from", "backup"}}));
}

TEST_F(RecoverySnapshotReader, SizeLimitIsThirtyTwoMebibytes) {
  QJsonObject snapshot;
  EXPECT_TRUE(readRecoverySnapshotFile(write("exact.json", objectOfSize(kRecoverySnapshotSizeLimit)), snapshot,
                                       acceptAll));
  EXPECT_EQ(snapshot, (QJsonObject{{"a", 1}}));

  QJsonObject untouched = earlier_;
  EXPECT_FALSE(readRecoverySnapshotFile(write("over.json", objectOfSize(kRecoverySnapshotSizeLimit + 1)),
                                        untouched, acceptAll));
  EXPECT_EQ(untouched, earlier_);
}

TEST_F(RecoverySnapshotReader, FifoUnderTheNameIsRefusedWithoutWaitingForAWriter) {
  const QString path = dir_.filePath("event-recovery.json");
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  QJsonObject snapshot = earlier_;
  EXPECT_FALSE(readRecoverySnapshotFile(path, snapshot, acceptAll));
  EXPECT_EQ(snapshot, earlier_);
}

TEST_F(RecoverySnapshotReader, FolderUnderTheNameIsRefused) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("event-recovery.json"));
  QJsonObject snapshot = earlier_;
  EXPECT_FALSE(readRecoverySnapshotFile(dir_.filePath("event-recovery.json"), snapshot, acceptAll));
  EXPECT_EQ(snapshot, earlier_);
}

}  // namespace
}  // namespace kolo::qtquick
