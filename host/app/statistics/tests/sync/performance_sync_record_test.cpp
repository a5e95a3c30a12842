#include "statistics/performance_sync_record.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <limits>

#include "../statistics/pinned_clock.h"

namespace kolo::statistics {
namespace {

const QDateTime kNow(QDate(2026, 12, 17), QTime(15, 30, 0, 250));

double at(int daysAgo, int hour = 12) {
  return static_cast<double>(QDateTime(kNow.date().addDays(-daysAgo), QTime(hour, 0)).toSecsSinceEpoch());
}

class PerformanceSyncRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::pinZoneAndLocale(); }
};

TEST_F(PerformanceSyncRecordTest, EmptyHistoryGivesACompleteRecord) {
  const QJsonObject record = buildPerformanceSyncRecord({}, {}, kNow);
  EXPECT_EQ(record.size(), 18);
  EXPECT_EQ(record[QStringLiteral("schema")].toString(), QStringLiteral("kolo-performance-sync-v1"));
  EXPECT_EQ(record[QStringLiteral("generatedAt")].toString(), QStringLiteral("2026-12-17T15:30:00.250Z"));
  EXPECT_EQ(record[QStringLiteral("historyCount")].toInt(), 0);
  EXPECT_EQ(record[QStringLiteral("trailingYearCount")].toInt(), 0);
  EXPECT_EQ(record[QStringLiteral("firstPlayedAt")].toDouble(), 0);
  EXPECT_TRUE(record[QStringLiteral("venueDays")].toArray().isEmpty());
  EXPECT_TRUE(record[QStringLiteral("singerDays")].toArray().isEmpty());
  EXPECT_FALSE(record[QStringLiteral("singerDaysTruncated")].toBool());
  EXPECT_EQ(record[QStringLiteral("singerDayLimit")].toInt(), 5000);
  EXPECT_EQ(record[QStringLiteral("startDate")].toString(), QStringLiteral("2025-12-18"));
  EXPECT_EQ(record[QStringLiteral("endDate")].toString(), QStringLiteral("2026-12-17"));
}

TEST_F(PerformanceSyncRecordTest, CountsAndTimesFollowTheTrailingYear) {
  const QList<PerformanceSyncRow> rows{
      {QStringLiteral("a"), std::numeric_limits<double>::quiet_NaN()},
      {QStringLiteral("a"), std::numeric_limits<double>::infinity()},
      {QStringLiteral("a"), -1},
      {QStringLiteral("a"), 1e300},
      {QStringLiteral("a"), at(365)},
      {QStringLiteral("a"), at(364)},
      {QStringLiteral("a"), at(-1)},
  };
  struct Case {
    qint32 historyCount;
    int expected;
  };
  for (const Case& c : {Case{7, 7}, Case{0, 7}, Case{3, 3}, Case{-5, 7}}) {
    PerformanceSyncContext context;
    context.historyCount = c.historyCount;
    EXPECT_EQ(buildPerformanceSyncRecord(rows, context, kNow)[QStringLiteral("historyCount")].toInt(), c.expected);
  }
  const QJsonObject record = buildPerformanceSyncRecord(rows, {}, kNow);
  EXPECT_EQ(record[QStringLiteral("trailingYearCount")].toInt(), 1);
  EXPECT_DOUBLE_EQ(record[QStringLiteral("firstPlayedAt")].toDouble(), at(365));
  EXPECT_DOUBLE_EQ(record[QStringLiteral("lastPlayedAt")].toDouble(), 1e300);
  EXPECT_EQ(record[QStringLiteral("venueDays")].toArray(),
            (QJsonArray{QJsonObject{{QStringLiteral("date"), QStringLiteral("2025-12-18")}, {QStringLiteral("count"), 1}}}));
  PerformanceSyncContext given;
  given.firstPlayedAt = 5;
  given.lastPlayedAt = 6;
  const QJsonObject kept = buildPerformanceSyncRecord(rows, given, kNow);
  EXPECT_EQ(kept[QStringLiteral("firstPlayedAt")].toDouble(), 5);
  EXPECT_EQ(kept[QStringLiteral("lastPlayedAt")].toDouble(), 6);
}

TEST_F(PerformanceSyncRecordTest, SingerDaysJoinSpellingsOfOneSingerPerDay) {
  const QList<PerformanceSyncRow> rows{
      {QStringLiteral("Marta"), at(1, 10)}, {QStringLiteral("MARTA"), at(1, 13)},
      {QStringLiteral("Marta"), at(1, 11)}, {QStringLiteral("  marta  "), at(1, 9)},
      {QStringLiteral("Marta"), at(2)},     {QStringLiteral("   "), at(2)},
      {QStringLiteral("\x01\x02"), at(2)},
  };
  const QJsonArray days = buildPerformanceSyncRecord(rows, {}, kNow)[QStringLiteral("singerDays")].toArray();
  ASSERT_EQ(days.size(), 3);
  // Day 2: "Marta", then the control-only name and "Unknown" share the key "unknown".
  EXPECT_EQ(days[0][QStringLiteral("singerKey")].toString(), QStringLiteral("marta"));
  EXPECT_EQ(days[1][QStringLiteral("singerKey")].toString(), QStringLiteral("unknown"));
  EXPECT_EQ(days[1][QStringLiteral("singer")].toString(), QStringLiteral("Unknown"));
  EXPECT_EQ(days[1][QStringLiteral("count")].toInt(), 2);
  const QJsonObject busy = days[2].toObject();
  EXPECT_EQ(busy[QStringLiteral("singer")].toString(), QStringLiteral("Marta"));
  EXPECT_EQ(busy[QStringLiteral("date")].toString(), QStringLiteral("2026-12-16"));
  EXPECT_EQ(busy[QStringLiteral("count")].toInt(), 4);
  EXPECT_DOUBLE_EQ(busy[QStringLiteral("lastPlayedAt")].toDouble(), at(1, 13));
}

TEST_F(PerformanceSyncRecordTest, SingerDaysAreCappedDroppingTheLatest) {
  QList<PerformanceSyncRow> rows;
  for (int i = 0; i < 5000; ++i) rows.append({QStringLiteral("s%1").arg(i), at(10)});
  rows.append({QStringLiteral("zz"), at(3)});
  rows.append({QStringLiteral("ZZ"), at(3)});
  const QJsonObject record = buildPerformanceSyncRecord(rows, {}, kNow);
  const QJsonArray days = record[QStringLiteral("singerDays")].toArray();
  EXPECT_EQ(days.size(), 5000);
  EXPECT_TRUE(record[QStringLiteral("singerDaysTruncated")].toBool());
  for (const QJsonValue& day : days) EXPECT_NE(day[QStringLiteral("singerKey")].toString(), QStringLiteral("zz"));
}

TEST_F(PerformanceSyncRecordTest, IdentityTextsAreCutWithoutSplittingPairs) {
  PerformanceSyncContext context;
  context.profileId = QString(119, QLatin1Char('p')) + QStringLiteral("\U0001F3A4") + QStringLiteral("tail");
  context.venueId = QStringLiteral("default");
  context.venueName = QString(200, QLatin1Char('v'));
  context.profileName = QString(130, QLatin1Char('n'));
  context.appVersion = QString(300, QLatin1Char('1'));
  const QJsonObject record = buildPerformanceSyncRecord({}, context, kNow);
  EXPECT_EQ(record[QStringLiteral("profileId")].toString(), QString(119, QLatin1Char('p')));
  EXPECT_EQ(record[QStringLiteral("venueKey")].toString(), QString(119, QLatin1Char('p')) + QStringLiteral(":default"));
  EXPECT_EQ(record[QStringLiteral("venueName")].toString().size(), 160);
  EXPECT_EQ(record[QStringLiteral("profileName")].toString().size(), 120);
  EXPECT_EQ(record[QStringLiteral("appVersion")].toString().size(), 300);
}

}  // namespace
}  // namespace kolo::statistics
