#include "statistics/statistics_export.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace kolo::statistics {
namespace {

QJsonObject entry(const QString& name, int count) {
  return {{QStringLiteral("name"), name}, {QStringLiteral("count"), count}};
}

QJsonObject summaryFixture() {
  return {
      {QStringLiteral("historyCount"), 1234},
      {QStringLiteral("uniqueSingers"), 2},
      {QStringLiteral("uniqueSongs"), 3},
      {QStringLiteral("uniqueArtists"), 1},
      {QStringLiteral("topSingers"),
       QJsonArray{entry(QStringLiteral("Smith, Jo"), 7), entry(QStringLiteral(" \t-Dash"), 2), 5}},
      {QStringLiteral("topSongs"),
       QJsonArray{entry(QStringLiteral("=SUM(A1)"), 4), entry(QStringLiteral("Two\nLines"), 1)}},
  };
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class StatisticsExportTest : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
  QTemporaryDir dir_;
};

TEST_F(StatisticsExportTest, CsvGolden) {
  ASSERT_TRUE(writeStatisticsCsv(path("s.csv"), summaryFixture()));
  EXPECT_EQ(contents(path("s.csv")),
            QByteArray("category,name,count\n"
                       "summary,plays,1234\n"
                       "summary,unique singers,2\n"
                       "summary,unique songs,3\n"
                       "summary,unique artists,1\n"
                       "singer,\"Smith, Jo\",7\n"
                       "singer,'  -Dash,2\n"
                       "singer,,0\n"
                       "song,'=SUM(A1),4\n"
                       "song,Two Lines,1\n"));
}

TEST_F(StatisticsExportTest, TextGolden) {
  ASSERT_TRUE(writeStatisticsText(path("s.txt"), summaryFixture()));
  EXPECT_EQ(contents(path("s.txt")),
            QByteArray("Kolo Statistics\n\n"
                       "Plays: 1234\n"
                       "Unique singers: 2\n"
                       "Unique songs: 3\n"
                       "Unique artists: 1\n\n"
                       "Top Singers\n"
                       "7  Smith, Jo\n"
                       "2   \t-Dash\n"
                       "0  \n\n"
                       "Top Songs\n"
                       "4  =SUM(A1)\n"
                       "1  Two\nLines\n\n"
                       "Top Artists\n\n"));
}

TEST_F(StatisticsExportTest, EmptyListsGiveOnlyTheFixedLines) {
  const QJsonObject summary{{QStringLiteral("historyCount"), 1}};
  ASSERT_TRUE(writeStatisticsCsv(path("e.csv"), summary));
  EXPECT_EQ(contents(path("e.csv")).count('\n'), 5);
  EXPECT_EQ(statisticsReportLines(summary),
            (QStringList{QStringLiteral("Plays: 1"), QStringLiteral("Unique singers: 0"),
                         QStringLiteral("Unique songs: 0"), QStringLiteral("Unique artists: 0"), QString(),
                         QStringLiteral("Top Singers"), QString(), QStringLiteral("Top Songs"), QString(),
                         QStringLiteral("Top Artists"), QString()}));
  EXPECT_EQ(statisticsReportLines(summaryFixture())[6], QStringLiteral("7  Smith, Jo"));
}

TEST_F(StatisticsExportTest, UnwritableDestinationsLeaveNoFile) {
  const QString missing = path("absent/s.csv");
  EXPECT_FALSE(writeStatisticsCsv(missing, summaryFixture()));
  EXPECT_FALSE(writeStatisticsText(path("absent/s.txt"), summaryFixture()));
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(StatisticsExportTest, ALinkAsDestinationIsRefusedAndItsTargetKept) {
  QFile song(path("song.mp3"));
  ASSERT_TRUE(song.open(QIODevice::WriteOnly));
  song.write("ID3 audio");
  song.close();
  ASSERT_TRUE(QFile::link(path("song.mp3"), path("report")));
  EXPECT_FALSE(writeStatisticsCsv(path("report"), summaryFixture()));
  EXPECT_FALSE(writeStatisticsText(path("report"), summaryFixture()));
  EXPECT_FALSE(writeStatisticsPdf(path("report"), summaryFixture(), kolo::reports::reportFonts()));
  EXPECT_EQ(contents(path("song.mp3")), QByteArray("ID3 audio"));
}

TEST_F(StatisticsExportTest, PdfIsWritten) {
  ASSERT_TRUE(writeStatisticsPdf(path("s.pdf"), summaryFixture(), kolo::reports::reportFonts(), QDate(2026, 12, 17)));
  EXPECT_TRUE(contents(path("s.pdf")).startsWith("%PDF"));
}

}  // namespace
}  // namespace kolo::statistics
