#include "statistics/statistics_summary.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <limits>

#include "pinned_clock.h"

namespace kolo::statistics {
namespace {

const QDate kToday(2026, 12, 17);

double noonSecondsOf(QDate day) {
  return static_cast<double>(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch());
}

class StatisticsSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::pinZoneAndLocale(); }
};

TEST_F(StatisticsSummaryTest, OneSingerInThreeSpellingsIsOneKeyNamedByItsFirstForm) {
  const QList<StatisticsHistoryRow> rows{
      {QStringLiteral("Marta"), QStringLiteral("A"), QStringLiteral("x"), 0},
      {QStringLiteral("Marta"), QStringLiteral("A"), QStringLiteral("x"), 0},
      {QStringLiteral("Marta"), QStringLiteral("A"), QStringLiteral("x"), 0},
      {QStringLiteral("  marta "), QStringLiteral("A"), QStringLiteral("x"), 0},
      {QStringLiteral("MARTA"), QStringLiteral("A"), QStringLiteral("x"), 0},
  };
  const QJsonObject summary = buildStatisticsSummary(rows, kToday);
  EXPECT_EQ(summary[QStringLiteral("uniqueSingers")].toInt(), 1);
  const QJsonObject top = summary[QStringLiteral("topSingers")].toArray().first().toObject();
  EXPECT_EQ(top[QStringLiteral("name")].toString(), QStringLiteral("Marta"));
  EXPECT_EQ(top[QStringLiteral("count")].toInt(), 5);
  EXPECT_EQ(top[QStringLiteral("singerKey")].toString(), QStringLiteral("marta"));
}

TEST_F(StatisticsSummaryTest, EmptyAndControlOnlyNamesCountUnderUnknown) {
  const QList<StatisticsHistoryRow> rows{
      {QString(), QString(), QString(), 0},
      {QStringLiteral("\x01\x02"), QString(), QString(), 0},
  };
  const QJsonArray top = buildStatisticsSummary(rows, kToday)[QStringLiteral("topSingers")].toArray();
  ASSERT_EQ(top.size(), 1);
  EXPECT_EQ(top[0][QStringLiteral("singerKey")].toString(), QStringLiteral("unknown"));
  EXPECT_EQ(top[0][QStringLiteral("name")].toString(), QStringLiteral("Unknown"));
  EXPECT_EQ(top[0][QStringLiteral("count")].toInt(), 2);
}

TEST_F(StatisticsSummaryTest, LongNamesShareAKeyCutBeforeAnySplitPair) {
  const QString stem(160, QLatin1Char('a'));
  const QString astral = QString(159, QLatin1Char('b')) + QStringLiteral("\U0001F3A4") + QStringLiteral("tail");
  const QJsonObject summary = buildStatisticsSummary(
      {{stem + QStringLiteral("xxxxxxxxxx"), {}, {}, 0}, {stem + QStringLiteral("yyyyyyyyyy"), {}, {}, 0},
       {astral, {}, {}, 0}},
      kToday);
  EXPECT_EQ(summary[QStringLiteral("uniqueSingers")].toInt(), 2);
  const QJsonArray top = summary[QStringLiteral("topSingers")].toArray();
  EXPECT_EQ(top[0][QStringLiteral("singerKey")].toString(), stem);
  EXPECT_EQ(top[1][QStringLiteral("singerKey")].toString(), QString(159, QLatin1Char('b')));
}

TEST_F(StatisticsSummaryTest, SongLabelsAndArtistCounts) {
  struct Case {
    QString artist, title, label;
  };
  const QList<Case> cases{
      {QStringLiteral("Unknown"), QStringLiteral("Yesterday"), QStringLiteral("Yesterday")},
      {QString(), QStringLiteral("Yesterday"), QStringLiteral("Yesterday")},
      {QStringLiteral("unknown"), QStringLiteral("Yesterday"), QStringLiteral("unknown - Yesterday")},
      {QStringLiteral(" Beatles "), QString(), QStringLiteral("Beatles - Unknown")},
  };
  for (const Case& c : cases) {
    const QJsonObject summary = buildStatisticsSummary({{QStringLiteral("s"), c.artist, c.title, 0}}, kToday);
    EXPECT_EQ(summary[QStringLiteral("topSongs")].toArray()[0][QStringLiteral("name")].toString(), c.label)
        << c.artist.toStdString();
  }
  const QJsonObject summary = buildStatisticsSummary(
      {{QStringLiteral("s"), QString(), QStringLiteral("a"), 0},
       {QStringLiteral("s"), QStringLiteral("Unknown"), QStringLiteral("b"), 0},
       {QStringLiteral("s"), QStringLiteral("Abba"), QStringLiteral("c"), 0}},
      kToday);
  EXPECT_EQ(summary[QStringLiteral("uniqueArtists")].toInt(), 1);
  const QJsonObject topArtist = summary[QStringLiteral("topArtists")].toArray()[0].toObject();
  EXPECT_EQ(topArtist[QStringLiteral("name")].toString(), QStringLiteral("Unknown"));
  EXPECT_EQ(topArtist[QStringLiteral("count")].toInt(), 2);
  EXPECT_FALSE(topArtist.contains(QStringLiteral("singerKey")));
}

TEST_F(StatisticsSummaryTest, TopListKeepsTenByCountThenKeyIgnoringCase) {
  QHash<QString, qint32> counts{{QStringLiteral("Blondie"), 3}, {QStringLiteral("abba"), 3}};
  for (int i = 0; i < 10001; ++i) counts.insert(QStringLiteral("k%1").arg(i), i < 9 ? 5 : 1);
  const QJsonArray list = buildStatisticsTopList(counts);
  ASSERT_EQ(list.size(), 10);
  EXPECT_EQ(list[0][QStringLiteral("count")].toInt(), 5);
  EXPECT_EQ(list[9][QStringLiteral("name")].toString(), QStringLiteral("abba"));
  EXPECT_TRUE(buildStatisticsTopList({}).isEmpty());
}

TEST_F(StatisticsSummaryTest, FirstAndLastTimesIgnoreInvalidValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const QList<StatisticsHistoryRow> rows{
      {QStringLiteral("a"), {}, {}, std::numeric_limits<double>::quiet_NaN()},
      {QStringLiteral("a"), {}, {}, inf},
      {QStringLiteral("a"), {}, {}, -1},
      {QStringLiteral("a"), {}, {}, 1e300},
      {QStringLiteral("a"), {}, {}, 1000.5},
  };
  const QJsonObject summary = buildStatisticsSummary(rows, kToday);
  EXPECT_EQ(summary[QStringLiteral("historyCount")].toInt(), 5);
  EXPECT_DOUBLE_EQ(summary[QStringLiteral("firstPlayedAt")].toDouble(), 1000.5);
  EXPECT_DOUBLE_EQ(summary[QStringLiteral("lastPlayedAt")].toDouble(), 1e300);
  EXPECT_EQ(summary[QStringLiteral("performanceCalendar")][QStringLiteral("total")].toInt(), 0);
}

TEST_F(StatisticsSummaryTest, CalendarGridAndRange) {
  const QList<StatisticsHistoryRow> rows{
      {QStringLiteral("a"), {}, {}, noonSecondsOf(kToday.addDays(-364))},
      {QStringLiteral("a"), {}, {}, noonSecondsOf(kToday.addDays(-365))},
      {QStringLiteral("a"), {}, {}, noonSecondsOf(kToday.addDays(1))},
  };
  for (const QDate today : {kToday, QDate(2024, 2, 29), QDate(2023, 1, 1)}) {
    const QJsonObject calendar = buildPerformanceCalendar({}, QString(), today);
    const QJsonArray days = calendar[QStringLiteral("days")].toArray();
    EXPECT_EQ(calendar[QStringLiteral("weeks")].toInt(), 53);
    ASSERT_EQ(days.size(), 371);
    EXPECT_EQ(QDate::fromString(days[0][QStringLiteral("date")].toString(), Qt::ISODate).dayOfWeek(), 7);
    EXPECT_EQ(calendar[QStringLiteral("startDate")].toString(), today.addDays(-364).toString(Qt::ISODate));
  }
  const QJsonObject calendar = buildPerformanceCalendar(rows, QString(), kToday);
  EXPECT_EQ(calendar[QStringLiteral("total")].toInt(), 1);
  EXPECT_EQ(calendar[QStringLiteral("maxDayCount")].toInt(), 1);
  const QJsonObject summary = buildStatisticsSummary(rows, kToday);
  EXPECT_DOUBLE_EQ(summary[QStringLiteral("firstPlayedAt")].toDouble(), noonSecondsOf(kToday.addDays(-365)));

  const QJsonArray days = calendar[QStringLiteral("days")].toArray();
  const QJsonObject first = days[0].toObject();  // 2025-12-14, before the range
  EXPECT_FALSE(first[QStringLiteral("inRange")].toBool());
  EXPECT_EQ(first[QStringLiteral("title")].toString(), QStringLiteral("0 performances on 12/14/25"));
  const QJsonObject counted = days[kToday.addDays(-364).dayOfWeek() % 7].toObject();
  EXPECT_EQ(counted[QStringLiteral("date")].toString(), QStringLiteral("2025-12-18"));
  EXPECT_EQ(counted[QStringLiteral("level")].toInt(), 4);
  EXPECT_EQ(counted[QStringLiteral("title")].toString(), QStringLiteral("1 performance on 12/18/25"));
  const QJsonObject last = days[370].toObject();
  EXPECT_EQ(last[QStringLiteral("date")].toString(), QStringLiteral("2026-12-19"));
  EXPECT_FALSE(last[QStringLiteral("inRange")].toBool());
  EXPECT_EQ(last[QStringLiteral("week")].toInt(), 52);
  EXPECT_EQ(last[QStringLiteral("weekday")].toInt(), 6);
}

TEST_F(StatisticsSummaryTest, CalendarLevelsScaleWithTheBusiestDay) {
  struct Case {
    int maxCount;
    QList<int> levels;  // for counts 1..maxCount
  };
  for (const Case& c : {Case{8, {1, 1, 2, 2, 3, 3, 4, 4}}, Case{3, {2, 3, 4}}, Case{1, {4}}}) {
    QList<StatisticsHistoryRow> rows;
    for (int count = 1; count <= c.maxCount; ++count)
      for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("a"), {}, {}, noonSecondsOf(kToday.addDays(-count))});
    const QJsonArray days = buildPerformanceCalendar(rows, QString(), kToday)[QStringLiteral("days")].toArray();
    for (int count = 1; count <= c.maxCount; ++count) {
      const QString date = kToday.addDays(-count).toString(Qt::ISODate);
      for (const QJsonValue& day : days)
        if (day[QStringLiteral("date")].toString() == date) {
          EXPECT_EQ(day[QStringLiteral("level")].toInt(), c.levels[count - 1]) << c.maxCount << " " << count;
        }
    }
  }
}

TEST_F(StatisticsSummaryTest, CalendarFilterUsesTheRowsOwnKey) {
  const double when = noonSecondsOf(kToday);
  const QList<StatisticsHistoryRow> rows{
      {QStringLiteral("Marta"), {}, {}, when}, {QStringLiteral("MARTA "), {}, {}, when},
      {QStringLiteral("Ola"), {}, {}, when},   {QString(), {}, {}, when},
  };
  struct Case {
    QString filter;
    int total;
  };
  for (const Case& c : {Case{QStringLiteral("  marta "), 2}, Case{QStringLiteral("Unknown"), 0},
                        Case{QStringLiteral("nobody"), 0}, Case{QString(), 4}}) {
    const QJsonObject calendar = buildPerformanceCalendar(rows, c.filter, kToday);
    EXPECT_EQ(calendar[QStringLiteral("total")].toInt(), c.total) << c.filter.toStdString();
    if (c.total == 0) {
      EXPECT_EQ(calendar[QStringLiteral("maxDayCount")].toInt(), 0);
    }
  }
}

TEST_F(StatisticsSummaryTest, ListRowsCarryMembersAndEmptyMapsForNonObjects) {
  const QVariantList rows = buildStatisticsListRows(
      QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("a")}, {QStringLiteral("count"), 2}}, 7});
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].toMap().value(QStringLiteral("count")).toInt(), 2);
  EXPECT_TRUE(rows[1].toMap().isEmpty());
}

}  // namespace
}  // namespace kolo::statistics
