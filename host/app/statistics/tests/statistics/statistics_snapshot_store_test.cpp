#include "statistics/statistics_snapshot_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "library/song_file_tags.h"
#include "pinned_clock.h"
#include "statistics/statistics_summary.h"

namespace kolo::statistics {
namespace {

QJsonObject snapshot(const QString& createdAt, int historyCount = 1) {
  return {{QStringLiteral("id"), createdAt},
          {QStringLiteral("createdAt"), createdAt},
          {QStringLiteral("historyCount"), historyCount},
          {QStringLiteral("uniqueSingers"), 2}};
}

QByteArray monthDocument(const QJsonArray& snapshots, const QJsonValue& version = 1) {
  return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                   {QStringLiteral("month"), QStringLiteral("2025-03")},
                                   {QStringLiteral("snapshots"), snapshots}})
      .toJson(QJsonDocument::Compact);
}

class StatisticsSnapshotStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::pinZoneAndLocale(); }

  QString path(const QString& name) const { return dir_.filePath(name); }
  void put(const QString& name, const QByteArray& bytes, int ageSeconds = 0) const {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.flush();
    file.setFileTime(base_.addSecs(-ageSeconds), QFileDevice::FileModificationTime);
  }
  QStringList names() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }
  QJsonArray read(qint32 limit = 500, StatisticsMonthFiles* files = nullptr) const {
    return QJsonDocument::fromJson(
               readStatisticsSnapshots(dir_.path(), limit, files).value(QStringLiteral("snapshots")).toByteArray())
        .array();
  }

  QTemporaryDir dir_;
  const QDateTime base_ = QDateTime::currentDateTimeUtc();
};

TEST_F(StatisticsSnapshotStoreTest, MissingFolderReadsEmptyAndWriteCreatesIt) {
  const QString folder = path(QStringLiteral("a/statistics"));
  const QVariantMap loaded = readStatisticsSnapshots(folder, 500);
  EXPECT_EQ(loaded.value(QStringLiteral("snapshots")).toByteArray(), QByteArray("[]"));
  EXPECT_TRUE(loaded.value(QStringLiteral("rows")).toList().isEmpty());
  StatisticsMonthFiles files;
  EXPECT_TRUE(writeStatisticsMonthFiles(folder, {snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"))}, files)
                  .value(QStringLiteral("ok"))
                  .toBool());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("2025-03.json")});
  EXPECT_EQ(QFile(folder + QStringLiteral("/2025-03.json")).permissions() & QFileDevice::ReadOther, 0);
}

TEST_F(StatisticsSnapshotStoreTest, NewestFormOfAMonthWinsUnlessItIsUnreadable) {
  const QByteArray older = monthDocument({snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"), 7)});
  const QByteArray gcf = kolo::qtquick::convertStructuredDocument(older, 1);
  ASSERT_TRUE(gcf.startsWith("GCF"));
  struct Case {
    const char* name;
    QByteArray newer;
    int expectedCount;
  };
  const QList<Case> cases{
      {"newer readable", monthDocument({snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"), 9)}), 9},
      {"newer damaged", QByteArray("{\"version\":1,"), 7},
      {"newer version 2", monthDocument({snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"), 9)}, 2), 7},
      {"newer version as text", monthDocument({snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"), 9)}, "1"), 7},
  };
  for (const Case& c : cases) {
    put(QStringLiteral("2025-03.gcf"), "  \n" + gcf, 100);  // leading blanks before GCF
    put(QStringLiteral("2025-03.json"), c.newer);
    const QJsonArray loaded = read();
    ASSERT_EQ(loaded.size(), 1) << c.name;
    EXPECT_EQ(loaded[0][QStringLiteral("historyCount")].toInt(), c.expectedCount) << c.name;
  }
  // Equal times: the name decides (".gcf" before ".json").
  put(QStringLiteral("2025-03.gcf"), gcf, 50);
  put(QStringLiteral("2025-03.json"), monthDocument({snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"), 9)}), 50);
  EXPECT_EQ(read()[0][QStringLiteral("historyCount")].toInt(), 7);
}

TEST_F(StatisticsSnapshotStoreTest, OnlySnapshotsWithCountAndTimeLoad) {
  QJsonObject noCount = snapshot(QStringLiteral("2025-03-01T10:00:00Z"));
  noCount.remove(QStringLiteral("historyCount"));
  QJsonObject textCount = snapshot(QStringLiteral("2025-03-01T10:00:00Z"));
  textCount.insert(QStringLiteral("historyCount"), QStringLiteral("3"));
  put(QStringLiteral("2025-03.json"),
      monthDocument({snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"), -1), noCount, textCount,
                     snapshot(QStringLiteral("yesterday")), QJsonObject{{QStringLiteral("historyCount"), 1}}, 5,
                     snapshot(QStringLiteral("2025-03-01T10:00:00Z"), 0)}));
  const QJsonArray loaded = read();
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0][QStringLiteral("historyCount")].toInt(), 0);
}

TEST_F(StatisticsSnapshotStoreTest, LimitKeepsTheNewestAndRowsListThemNewestFirst) {
  QJsonArray march;
  for (int day = 30; day >= 1; --day)
    march.append(snapshot(QStringLiteral("2025-03-%1T10:00:00.000Z").arg(day, 2, 10, QLatin1Char('0')), day));
  put(QStringLiteral("2025-03.json"), monthDocument(march));
  const QVariantMap loaded = readStatisticsSnapshots(dir_.path(), 25);
  const QVariantList rows = loaded.value(QStringLiteral("rows")).toList();
  ASSERT_EQ(rows.size(), 25);
  EXPECT_EQ(rows.first().toMap().value(QStringLiteral("plays")).toInt(), 30);
  EXPECT_EQ(rows.last().toMap().value(QStringLiteral("plays")).toInt(), 6);
  EXPECT_EQ(rows.first().toMap().value(QStringLiteral("artists")).toInt(), 0);
  EXPECT_TRUE(read(0).isEmpty());
  EXPECT_TRUE(read(-1).isEmpty());
}

TEST_F(StatisticsSnapshotStoreTest, FilesOverTheLimitAreNotRead) {
  const QByteArray document = monthDocument({snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"))});
  for (const qint64 size : {kStatisticsMonthFileLimit, kStatisticsMonthFileLimit + 1}) {
    put(QStringLiteral("2025-03.json"), document + QByteArray(size - document.size(), ' '));
    EXPECT_EQ(read().size(), size == kStatisticsMonthFileLimit ? 1 : 0) << size;
  }
}

TEST_F(StatisticsSnapshotStoreTest, MonthKeyFollowsTheZoneTheTextStates) {
  struct Case {
    QString createdAt, key;
  };
  for (const Case& c : {Case{QStringLiteral("2025-04-01T02:30:00.000Z"), QStringLiteral("2025-04")},
                        Case{QStringLiteral("2025-03-31T23:30:00.000-03:00"), QStringLiteral("2025-03")},
                        Case{QStringLiteral("2025-03-31T23:30:00"), QStringLiteral("2025-03")},
                        Case{QStringLiteral("yesterday"), QStringLiteral("unknown")},
                        Case{QString(), QStringLiteral("unknown")}})
    EXPECT_EQ(statisticsMonthKey(snapshot(c.createdAt)), c.key) << c.createdAt.toStdString();
}

TEST_F(StatisticsSnapshotStoreTest, WriteSplitsMonthsAndRemovesOnlyFilesItMayRemove) {
  const QByteArray stale = monthDocument({snapshot(QStringLiteral("2024-11-01T10:00:00.000Z"))});
  put(QStringLiteral("2024-11.json"), stale);
  put(QStringLiteral("2024-10.json"), monthDocument({}, 2));  // a newer program's month
  put(QStringLiteral("notes.json"), stale);
  put(QStringLiteral("2024-09.json"), "not json");
  put(QStringLiteral("2024-07.JSON"), stale);  // not a snapshot file name
  StatisticsMonthFiles files;
  read(500, &files);
  put(QStringLiteral("2024-08.json"), stale);  // appeared after the read

  const QJsonArray snapshots{snapshot(QStringLiteral("2025-03-01T10:00:00.000Z")),
                             snapshot(QStringLiteral("2025-04-01T02:30:00.000Z")),
                             snapshot(QStringLiteral("later"))};
  ASSERT_TRUE(writeStatisticsMonthFiles(dir_.path(), snapshots, files).value(QStringLiteral("ok")).toBool());
  const QStringList written{QStringLiteral("2025-03"), QStringLiteral("2025-04"), QStringLiteral("unknown")};
  for (const QString& key : written) {
    const QString name = names().filter(key).value(0);
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << key.toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(name.endsWith(QLatin1String(".gcf")), bytes.startsWith("GCF"));
    const QJsonObject document =
        QJsonDocument::fromJson(bytes.startsWith("GCF") ? kolo::qtquick::convertStructuredDocument(bytes, 0) : bytes)
            .object();
    EXPECT_EQ(document[QStringLiteral("version")].toInt(), 1);
    if (!bytes.startsWith("GCF")) {
      EXPECT_TRUE(bytes.startsWith("{\"version\":1,\"month\":\"" + key.toLatin1() + "\",\"snapshots\":[")) << key.toStdString();
    }
    EXPECT_EQ(document[QStringLiteral("month")].toString(), key);
    EXPECT_EQ(document[QStringLiteral("snapshots")].toArray().size(), 1);
  }
  EXPECT_FALSE(names().contains(QStringLiteral("2024-11.json")));
  for (const char* kept : {"2024-10.json", "notes.json", "2024-09.json", "2024-08.json", "2024-07.JSON"})
    EXPECT_TRUE(names().contains(QLatin1String(kept))) << kept;
  // Two written months and the two kept version-1 files; "unknown" is not loaded again.
  EXPECT_EQ(read().size(), 4);
}

TEST_F(StatisticsSnapshotStoreTest, WritingAMonthRemovesItsOtherForm) {
  const QByteArray old = monthDocument({snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"), 3)});
  put(QStringLiteral("2025-03.json"), old);
  put(QStringLiteral("2025-03.gcf"), kolo::qtquick::convertStructuredDocument(old, 1));
  StatisticsMonthFiles files;  // no read: neither file is known to the writer
  QJsonArray many;
  for (int i = 0; i < 40; ++i) many.append(snapshot(QStringLiteral("2025-03-01T10:00:%1.000Z").arg(i + 10)));
  ASSERT_TRUE(writeStatisticsMonthFiles(dir_.path(), many, files).value(QStringLiteral("ok")).toBool());
  EXPECT_EQ(names().size(), 1);
  EXPECT_EQ(read().size(), 40);
}

TEST_F(StatisticsSnapshotStoreTest, UnchangedMonthsAreNotRewritten) {
  StatisticsMonthFiles files;
  const QJsonArray first{snapshot(QStringLiteral("2025-03-01T10:00:00.000Z")),
                         snapshot(QStringLiteral("2025-04-01T10:00:00.000Z"))};
  ASSERT_TRUE(writeStatisticsMonthFiles(dir_.path(), first, files).value(QStringLiteral("ok")).toBool());
  const QString march = names().filter(QStringLiteral("2025-03")).value(0);
  const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
  {
    QFile file(path(march));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(old, QFileDevice::FileModificationTime);
  }
  QJsonArray second = first;
  second.append(snapshot(QStringLiteral("2025-04-02T10:00:00.000Z")));
  ASSERT_TRUE(writeStatisticsMonthFiles(dir_.path(), second, files).value(QStringLiteral("ok")).toBool());
  EXPECT_EQ(QFileInfo(path(march)).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
  EXPECT_EQ(read().size(), 3);
}

TEST_F(StatisticsSnapshotStoreTest, AnOversizedMonthStopsTheWriteBeforeLaterMonthsAndRemovals) {
  put(QStringLiteral("2025-05.json"), monthDocument({snapshot(QStringLiteral("2025-05-01T10:00:00.000Z"), 4)}));
  put(QStringLiteral("2024-01.json"), monthDocument({snapshot(QStringLiteral("2024-01-01T10:00:00.000Z"))}));
  StatisticsMonthFiles files;
  read(500, &files);
  QJsonObject huge = snapshot(QStringLiteral("2025-04-01T10:00:00.000Z"));
  huge.insert(QStringLiteral("padding"), QString(kStatisticsMonthFileLimit, QLatin1Char('x')));
  const QJsonArray snapshots{snapshot(QStringLiteral("2025-03-01T10:00:00.000Z")), huge,
                             snapshot(QStringLiteral("2025-05-01T10:00:00.000Z"), 8)};
  EXPECT_FALSE(writeStatisticsMonthFiles(dir_.path(), snapshots, files).value(QStringLiteral("ok")).toBool());
  EXPECT_EQ(names().filter(QStringLiteral("2025-03")).size(), 1);
  EXPECT_TRUE(names().filter(QStringLiteral("2025-04")).isEmpty());
  EXPECT_TRUE(names().contains(QStringLiteral("2024-01.json")));
  EXPECT_EQ(read().last()[QStringLiteral("historyCount")].toInt(), 4);
}

TEST_F(StatisticsSnapshotStoreTest, SavedCalendarsKeepOnlyCountedDaysAndLoadInEitherForm) {
  const QDate today(2026, 12, 17);
  const double noon = static_cast<double>(QDateTime(today, QTime(12, 0)).toSecsSinceEpoch());
  QJsonObject full = buildStatisticsSummary({{QStringLiteral("a"), {}, {}, noon}, {QStringLiteral("b"), {}, {}, noon}},
                                            today);
  full.insert(QStringLiteral("id"), QStringLiteral("1"));
  full.insert(QStringLiteral("createdAt"), QStringLiteral("2026-12-17T13:00:00.000Z"));
  const QJsonObject compact = compactStatisticsSnapshot(full)[QStringLiteral("performanceCalendar")].toObject();
  EXPECT_EQ(compact[QStringLiteral("days")].toArray(),
            (QJsonArray{QJsonObject{{QStringLiteral("date"), QStringLiteral("2026-12-17")}, {QStringLiteral("count"), 2}}}));
  EXPECT_EQ(compact[QStringLiteral("total")].toInt(), 2);
  EXPECT_EQ(compact[QStringLiteral("maxDayCount")].toInt(), 2);
  EXPECT_EQ(compact[QStringLiteral("startDate")].toString(), QStringLiteral("2025-12-18"));
  EXPECT_EQ(compactStatisticsSnapshot(compactStatisticsSnapshot(full)), compactStatisticsSnapshot(full));

  put(QStringLiteral("2026-12.json"), monthDocument({full}));  // as saved before
  StatisticsMonthFiles files;
  const QJsonArray loaded = read(500, &files);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_EQ(loaded[0].toObject(), full);
  QJsonObject next = full;
  next.insert(QStringLiteral("id"), QStringLiteral("2"));
  next.insert(QStringLiteral("createdAt"), QStringLiteral("2026-12-17T14:00:00.000Z"));
  ASSERT_TRUE(writeStatisticsMonthFiles(dir_.path(), {full, next}, files).value(QStringLiteral("ok")).toBool());
  EXPECT_LT(QFileInfo(path(names().value(0))).size(), 4000);
  EXPECT_EQ(read().size(), 2);
}

TEST_F(StatisticsSnapshotStoreTest, MergeByIdKeepsTheNewestWithinTheLimit) {
  QJsonObject replaced = snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"), 5);
  const QJsonArray loaded{snapshot(QStringLiteral("2025-03-01T10:00:00.000Z")),
                          snapshot(QStringLiteral("2025-03-02T10:00:00.000Z"))};
  const QJsonArray pending{snapshot(QStringLiteral("2025-03-03T10:00:00.000Z")), replaced};
  const QJsonArray merged = mergeStatisticsSnapshots(loaded, pending, 2);
  ASSERT_EQ(merged.size(), 2);
  EXPECT_EQ(merged[0][QStringLiteral("historyCount")].toInt(), 5);
  EXPECT_EQ(merged[1][QStringLiteral("createdAt")].toString(), QStringLiteral("2025-03-03T10:00:00.000Z"));
}

TEST_F(StatisticsSnapshotStoreTest, ASupersededSaveIsDropped) {
  StatisticsSnapshotStore store;
  store.load(dir_.path(), 500);
  const quint64 first = store.requestSave();
  const quint64 second = store.requestSave();
  const QVariantMap dropped = store.save(dir_.path(), {snapshot(QStringLiteral("2025-03-01T10:00:00.000Z"))}, first);
  EXPECT_TRUE(dropped.value(QStringLiteral("superseded")).toBool());
  EXPECT_TRUE(names().isEmpty());
  EXPECT_TRUE(store.save(dir_.path(), {snapshot(QStringLiteral("2025-04-01T10:00:00.000Z"))}, second)
                  .value(QStringLiteral("ok"))
                  .toBool());
  EXPECT_EQ(names().size(), 1);
}

}  // namespace
}  // namespace kolo::statistics
