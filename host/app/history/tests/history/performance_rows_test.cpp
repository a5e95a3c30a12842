#include "history/performance_rows.h"

#include "queue/singer_names.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kolo::history;

namespace {

TEST(PerformanceRows, LineAndRowOfAnEntry) {
  PerformanceEntry e;
  e.id = 7;
  e.songId = 11;
  e.singerId = 3;
  e.singer = "Ann";
  e.artist = "Band";
  e.path = "/m/a.mp3";
  e.playedAt = QDateTime(QDate(2026, 1, 2), QTime(21, 5, 9)).toSecsSinceEpoch() + 0.7;
  e.performers = {{"partners", QVariantList{QVariantMap{{"singerId", 4}, {"singer", "Bo"}}}}, {"performers", "Ann & Bo"}};
  EXPECT_EQ(performanceLine(e), "Ann - Untitled / Band");
  const QString key = kolo::queue::statisticsSingerKey("Ann");
  const QVariantMap row = performanceRow(e, {{key, QVariantMap{{"venueRegular", true}}}});
  EXPECT_EQ(row.value("title"), "Untitled");
  EXPECT_EQ(row.value("played"), "9:05 PM");
  EXPECT_TRUE(row.value("venueRegular").toBool());
  EXPECT_EQ(row.value("performers"), "Ann & Bo");
  EXPECT_EQ(row.value("partners").toList().size(), 1);
  EXPECT_EQ(row.value("singerKey"), key);
  EXPECT_EQ(row.value("id"), 7);

  e.artist.clear();
  e.title = "Song";
  e.playedAt = 0;
  EXPECT_EQ(performanceLine(e), "Ann - Song");
  const QVariantMap unknown = performanceRow(e, {});
  EXPECT_EQ(unknown.value("played"), "Unknown");
  EXPECT_EQ(unknown.value("playedAt").toDouble(), 0.0);
  EXPECT_FALSE(unknown.value("venueRegular").toBool());
}

}  // namespace
