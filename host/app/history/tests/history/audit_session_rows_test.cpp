// The rows Session History lists: the live show and saved records.
#include "history/audit_session_rows.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::history {
namespace {

const QString kDash = QStringLiteral("\u2014");

TEST(AuditSessionRows, LiveRowCountsAndWords) {
  const QJsonObject live = QJsonDocument::fromJson(R"({
    "singers":[{"name":"Ann"},{"name":"Bo"}],
    "queue":[{"singer":"Ann","title":"Next","artist":"Band"}],
    "history":[{"singer":"Bo","title":"Hit","artist":"","playedAt":1700000000},{"singer":"Ann","title":"Gone","aborted":true}],
    "current":{}
  })")
                               .object();
  const QVariantMap row = liveAuditSessionRow(live, {QString(), "Friday"});
  EXPECT_EQ(row.value("date"), "Live");
  EXPECT_EQ(row.value("profileId"), "default");
  EXPECT_EQ(row.value("summary"), "2 singers, 1 queued, 1 performed, 1 failed");
  EXPECT_EQ(row.value("detail"), QStringLiteral("Snapshot-only \u00B7 no current song loaded"));
  EXPECT_EQ(row.value("sourceIndex"), 0);
  EXPECT_EQ(row.value("sessionStart"),
            QDateTime::fromSecsSinceEpoch(1700000000).toString("yyyy-MM-dd h:mm AP"));
  EXPECT_EQ(row.value("searchIndex"), "Friday Ann Bo Ann Next Band Bo Hit  Ann Gone    ");
}

TEST(AuditSessionRows, SavedRowsValidAndNot) {
  const QVariantMap archive{{"valid", true},
                            {"date", "2026-10-13 9:15 PM"},
                            {"source", "Session History"},
                            {"singers", 3},
                            {"queue", 2},
                            {"history", 4},
                            {"coverage", "Snapshot-only"},
                            {"preview", "Ann, Bo"},
                            {"sessionDate", "2026-10-13"}};
  const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000);
  const QVariantMap saved = savedAuditSessionRow(archive, 2, {{start, start.addSecs(60)}, 1});
  EXPECT_EQ(saved.value("summary"), "3 singers, 2 queued, 3 performed, 1 failed");
  EXPECT_EQ(saved.value("profileName"), "Default");
  EXPECT_EQ(saved.value("detail"), QStringLiteral("Snapshot-only \u00B7 Ann, Bo"));
  EXPECT_EQ(saved.value("sessionDate"), start.date().toString("yyyy-MM-dd"));
  EXPECT_EQ(saved.value("sourceIndex"), 2);

  QVariantMap broken = archive;
  broken.insert("valid", false);
  const QVariantMap invalid = savedAuditSessionRow(broken, 1, {{QDateTime(), QDateTime()}, 0});
  EXPECT_EQ(invalid.value("summary"), "Needs attention");
  for (const char* key :
       {"singerCount", "pendingCount", "recordedCount", "performedCount", "failedCount"})
    EXPECT_EQ(invalid.value(key), kDash) << key;
  EXPECT_EQ(invalid.value("sessionStart"), kDash);
  EXPECT_EQ(invalid.value("sessionDate"), "2026-10-13")
      << "the archive's day when the start is unknown";
}

TEST(AuditSessionRows, RecordFilesThatCannotBeUsed) {
  QTemporaryDir dir;
  const auto record = [&](const char* name, const QByteArray& bytes) {
    QDir(dir.path()).mkdir(name);
    QFile file(QDir(dir.filePath(name)).filePath("event-recovery.json"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name);
  };
  EXPECT_TRUE(readSessionRecord(record("good", R"({"history":[]})")).has_value());
  EXPECT_FALSE(readSessionRecord(record("array", "[1]")).has_value());
  EXPECT_FALSE(readSessionRecord(dir.filePath("missing")).has_value());
  EXPECT_FALSE(readSessionRecord(QString()).has_value());
  QByteArray big = R"({"history":[],"pad":")";
  big += QByteArray(32 * 1024 * 1024 - big.size() - 1, 'x');
  big += "\"}";
  ASSERT_EQ(big.size(), 32 * 1024 * 1024 + 1);
  EXPECT_FALSE(readSessionRecord(record("big", big)).has_value())
      << "one byte over the session file limit";
  const QString key = sessionRecordKey(dir.filePath("good"));
  EXPECT_TRUE(key.startsWith(dir.filePath("good") + "|"));
  EXPECT_TRUE(key.contains('.')) << "modification time with milliseconds";
}

}  // namespace
}  // namespace kolo::history
