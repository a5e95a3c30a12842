#include "ads/ad_totals.h"

#include <QDateTime>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject slot(const char* id, const char* title, qint64 displayMs, qint64 scheduledMs, int plays,
                 const char* outcome, bool failed = false) {
  return {{"id", id},           {"title", title},     {"displayMs", displayMs}, {"scheduledMs", scheduledMs},
          {"plays", plays},     {"outcome", outcome}, {"failed", failed},       {"lastPlayed", plays ? 1000 + displayMs : 0},
          {"observedMs", 60000}, {"blockedMs", QJsonObject{{"loading", 100}}}};
}

QStringList csvLines(const QByteArray& csv) {
  EXPECT_TRUE(csv.endsWith("\r\n"));
  return QString::fromUtf8(csv.chopped(2)).split(QStringLiteral("\r\n"));
}

TEST(AdTotals, SumsSlotsPerCardAndCountsOnlyPlayedSlotsInTheExtremes) {
  const QJsonArray records{slot("c", "Card", 30000, 30000, 1, "completed"), slot("c", "Card", 20000, 30000, 1, "interrupted"),
                           slot("c", "Card (new)", 0, 40000, 0, "skipped"), slot("c", "Card", 0, 0, 0, "failed", true),
                           slot("c", "Card", 0, 0, 0, "observing")};
  const QVariantList totals = adDeliveryTotals(records);
  ASSERT_EQ(totals.size(), 1);
  const QVariantMap t = totals[0].toMap();
  EXPECT_EQ(t["title"].toString(), QStringLiteral("Card"));
  EXPECT_EQ(t["slots"].toInt(), 5);
  EXPECT_EQ(t["playedSlots"].toInt(), 2);
  EXPECT_EQ(t["plays"].toInt(), 2);
  EXPECT_EQ(t["completed"].toInt(), 1);
  EXPECT_EQ(t["interrupted"].toInt(), 1);
  EXPECT_EQ(t["skipped"].toInt(), 1);
  EXPECT_EQ(t["failed"].toInt(), 1);
  EXPECT_DOUBLE_EQ(t["deliveryPercent"].toDouble(), 50.0);
  EXPECT_EQ(t["averageMs"].toLongLong(), 25000);
  EXPECT_EQ(t["minimumMs"].toLongLong(), 20000);
  EXPECT_EQ(t["maximumMs"].toLongLong(), 30000);
  EXPECT_EQ(t["lastPlayed"].toLongLong(), 21000);
  EXPECT_EQ(t["blockedMs"].toMap()["loading"].toLongLong(), 500);
  EXPECT_DOUBLE_EQ(t["playsPerObservedHour"].toDouble(), 2 * 3600000.0 / 300000.0);
}

TEST(AdTotals, AveragesByIntegerDivisionAndLeavesUnplayedCardsWithoutExtremes) {
  const QVariantList totals = adDeliveryTotals(
      {slot("b", "b", 1000, 0, 3, "interrupted"), slot("A", "A", 0, 0, 0, "skipped"), slot("a", "a", 0, 0, 0, "skipped")});
  ASSERT_EQ(totals.size(), 3);
  EXPECT_EQ(totals[2].toMap()["title"].toString(), QStringLiteral("b"));
  EXPECT_EQ(totals[2].toMap()["averageMs"].toLongLong(), 333);
  EXPECT_EQ(totals[2].toMap()["deliveryPercent"].toDouble(), 0.0);
  EXPECT_FALSE(totals[0].toMap().contains("minimumMs"));
  EXPECT_FALSE(totals[0].toMap().contains("lastPlayed"));
}

TEST(AdTotals, HugeValuesFromTheFileSaturate) {
  const qint64 big = std::numeric_limits<qint64>::max();
  const QVariantMap t = adDeliveryTotals({slot("x", "x", big, 1, 1, "completed"), slot("x", "x", big, 1, 1, "completed")})[0].toMap();
  EXPECT_EQ(t["displayMs"].toLongLong(), big);
}

TEST(AdHistory, NewestFirstAtMostFifty) {
  QJsonArray records;
  for (int i = 0; i < 120; ++i) records.append(QJsonObject{{"n", i}});
  const QVariantList history = adDeliveryHistory(records);
  ASSERT_EQ(history.size(), 50);
  EXPECT_EQ(history.first().toMap()["n"].toInt(), 119);
  EXPECT_EQ(history.last().toMap()["n"].toInt(), 70);
  EXPECT_TRUE(adDeliveryHistory({}).isEmpty());
}

TEST(AdCsv, HeaderOnlyWithoutSlots) {
  EXPECT_EQ(csvLines(adDeliveryCsv({}, true)).size(), 1);
  EXPECT_TRUE(adDeliveryCsv({}, true).startsWith("id,title,mediaType,placement,mediaPath,slots,plays,"));
  EXPECT_TRUE(adDeliveryCsv({}, false).endsWith(",blockedMs,segments,segmentsTruncated\r\n"));
}

TEST(AdCsv, SlotRowsQuoteGuardAndKeepTimesWhole) {
  const qint64 at = 1734000000000;
  QJsonObject record{{"id", "=cmd"},
                     {"title", "Say \"hi\"\nnow"},
                     {"scheduledAt", at},
                     {"plays", 1},
                     {"failed", false},
                     {"blockedMs", QJsonObject{{"idle", 5}}},
                     {"segments", QJsonArray{QJsonObject{{"displayMs", 0}}}},
                     {"venue", "@home"},
                     {"error", "\tx"}};
  const QByteArray csv = adDeliveryCsv({record}, false);
  const QString row = QString::fromUtf8(csv).section(QStringLiteral("\r\n"), 1, 1);
  EXPECT_TRUE(row.startsWith(QStringLiteral("\"'=cmd\",\"Say \"\"hi\"\"\nnow\",")));
  EXPECT_TRUE(row.contains(QStringLiteral(",\"1734000000000\",\"") +
                           QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                           QStringLiteral("\",\"\",\"\",")))
      << row.toStdString();
  EXPECT_TRUE(row.contains(QStringLiteral("\"'@home\"")));
  EXPECT_TRUE(row.contains(QStringLiteral("\"'\tx\"")));
  EXPECT_TRUE(row.endsWith(QStringLiteral("\"{\"\"idle\"\":5}\",\"[{\"\"displayMs\"\":0}]\",\"\"")));
  EXPECT_FALSE(csv.startsWith("\xEF\xBB\xBF"));
}

TEST(AdCsv, SummaryDoublesAreShortest) {
  const QByteArray csv =
      adDeliveryCsv({slot("c", "c", 30000, 30000, 1, "completed"), slot("c", "c", 20000, 70000, 1, "completed")}, true);
  const QStringList lines = csvLines(csv);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].contains(QStringLiteral(",\"50\",\"25000\",\"20000\",\"30000\","))) << lines[1].toStdString();
}

}  // namespace
}  // namespace kolo::qtquick
