#include "reports/csv_field.h"
#include "reports/history_report.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::reports {
namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(CsvField, TheCoreEncoderDecides) {
  const struct {
    const char* name;
    QString text;
    QString cell;
  } cases[] = {
      {"plain", "Dancing Queen", "Dancing Queen"},
      {"formula guard", "=SUM(A1)", "'=SUM(A1)"},
      {"guard after leading spaces", "  +1", "'  +1"},
      {"minus and at", "-x", "'-x"},
      {"comma quoted", "Hello, World", "\"Hello, World\""},
      {"quotes doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line feed becomes a space, unquoted", "two\nlines", "two lines"},
      {"NUL becomes a space", QString("a") + QChar(u'\0') + "b", "a b"},
      {"non-ASCII kept", "Bj\u00f6rk", "Bj\u00f6rk"},
      {"empty", "", ""},
      {"32768 bytes kept", QString(32768, 'a'), QString(32768, 'a')},
      {"32769 bytes dropped", QString(32769, 'a'), ""},
      {"over the limit in UTF-8 bytes", QString(16385, QChar(0xe9)), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.cell) << c.name;
}

// An entry with a time, one without a time or singer, and one with a
// formula-like singer and a comma in its title.
QList<HistoryExportRow> fixtureRows() {
  return {
      {"3/4/26 9:05 PM", "2026-03-04T21:05:09", "Ann", "ABBA", "Waterloo", "/m/waterloo.mp3"},
      {"Unknown time", "", "", "", " Solo ", "/m/solo.mp3"},
      {"3/4/26 8:00 PM", "2026-03-04T20:00:00", "=cmd", "Band ", "Hello, World", "/m/h.mp3"},
  };
}

TEST(HistoryCsv, HeaderThenOneEncodedLinePerRow) {
  QTemporaryDir dir;
  const QString path = dir.filePath("history.csv");
  ASSERT_TRUE(writeHistoryCsv(path, fixtureRows()));
  EXPECT_EQ(contents(path),
            "played_at,singer,artist,title,path\n"
            "2026-03-04T21:05:09,Ann,ABBA,Waterloo,/m/waterloo.mp3\n"
            ",,, Solo ,/m/solo.mp3\n"
            "2026-03-04T20:00:00,'=cmd,Band ,\"Hello, World\",/m/h.mp3\n");

  ASSERT_TRUE(writeHistoryCsv(path, {}));
  EXPECT_EQ(contents(path), "played_at,singer,artist,title,path\n");
}

TEST(HistoryText, TrimmedLinesWithUnknownSinger) {
  QTemporaryDir dir;
  const QString path = dir.filePath("history.txt");
  ASSERT_TRUE(writeHistoryText(path, fixtureRows()));
  EXPECT_EQ(contents(path),
            "3/4/26 9:05 PM | Ann | ABBA - Waterloo\n"
            "Unknown time | Unknown singer | Solo\n"
            "3/4/26 8:00 PM | =cmd | Band - Hello, World\n");
  ASSERT_TRUE(writeHistoryText(path, {}));
  EXPECT_EQ(contents(path), "");
}

TEST(HistoryPdfLines, SameLinesAsTheTextFile) {
  EXPECT_EQ(writeHistoryPdf(fixtureRows()),
            (QStringList{"3/4/26 9:05 PM | Ann | ABBA - Waterloo", "Unknown time | Unknown singer | Solo",
                         "3/4/26 8:00 PM | =cmd | Band - Hello, World"}));
  EXPECT_TRUE(writeHistoryPdf({}).isEmpty());
}

TEST(HistoryWriters, UnwritableDestinationsReportFalse) {
  QTemporaryDir dir;
  EXPECT_FALSE(writeHistoryCsv(dir.filePath("missing/h.csv"), fixtureRows()));
  EXPECT_FALSE(writeHistoryText(dir.path(), fixtureRows())) << "a folder is not replaced";
  EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

}  // namespace
}  // namespace kolo::reports
