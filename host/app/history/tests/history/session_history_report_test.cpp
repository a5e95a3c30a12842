#include "history/session_history_report.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kolo::history;

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QVariantMap kSession = {{"name", "Friday"}, {"singerCount", 2}};
const QVariantList kRows = {QVariantMap{{"when", "20:01"}, {"singer", "Ann"}, {"title", "=SUM(A1)"}, {"artist", "a,b"}},
                            QVariantMap{{"event", "skip"}, {"action", "line\nbreak"}}};

TEST(SessionHistoryReport, CsvAndTextFiles) {
  QTemporaryDir dir;
  const QString csv = dir.filePath("r.csv");
  ASSERT_TRUE(writeHistoryReport(csv, "csv", "Friday", "now", kSession, kRows));
  EXPECT_EQ(readAll(csv),
            "time,event,singer,title,artist,duration,action\n"
            "20:01,,Ann,'=SUM(A1),\"a,b\",,\n"
            ",skip,,,,,line break\n");
  const QString txt = dir.filePath("r.txt");
  ASSERT_TRUE(writeHistoryReport(txt, "txt", "Friday", "1/2/26 9:00 PM", kSession, kRows));
  EXPECT_EQ(readAll(txt), "Friday\nGenerated 1/2/26 9:00 PM\n\n20:01 | Ann | a,b - =SUM(A1)\nskip | line\nbreak\n");
}

TEST(SessionHistoryReport, UnknownFormatsCreateNothing) {
  QTemporaryDir dir;
  for (const QString format : {"auto", "CSV", "pdf", ""}) {
    const QString path = dir.filePath("r." + format);
    EXPECT_FALSE(writeHistoryReport(path, format, "t", "g", kSession, kRows)) << format.toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
  EXPECT_TRUE(exportHistoryStructured(kSession, kRows, "JSON").bytes.isEmpty());
}

TEST(SessionHistoryReport, StructuredFormsAndTheShorterChoice) {
  const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
  const StructuredReport json = exportHistoryStructured(kSession, kRows, "json", at);
  EXPECT_EQ(json.form, "json");
  const QJsonObject doc = QJsonDocument::fromJson(json.bytes).object();
  EXPECT_EQ(doc.value("exportedAt"), "2026-03-04T05:06:07Z");
  EXPECT_EQ(doc.value("rows").toArray().size(), 2);
  EXPECT_EQ(doc.value("session").toObject().value("name"), "Friday");

  const StructuredReport gcf = exportHistoryStructured(kSession, kRows, "gcf", at);
  EXPECT_EQ(gcf.form, "gcf");
  EXPECT_FALSE(gcf.bytes.isEmpty());
  const StructuredReport chosen = exportHistoryStructured(kSession, kRows, "auto", at);
  const QByteArray compact = QJsonDocument(doc).toJson(QJsonDocument::Compact) + '\n';
  if (gcf.bytes.size() < compact.size()) {
    EXPECT_EQ(chosen.form, "gcf");
    EXPECT_EQ(chosen.bytes, gcf.bytes);
  } else {
    EXPECT_EQ(chosen.form, "json");
    EXPECT_EQ(chosen.bytes, compact);
  }
}

TEST(SessionHistoryReport, EmptyBytesLeaveTheFileAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.json");
  ASSERT_TRUE(writeReportFile(path, "old"));
  EXPECT_FALSE(writeReportFile(path, {}));
  EXPECT_EQ(readAll(path), "old");
}

}  // namespace

namespace kolo::history {
namespace {

TEST(SessionReportNames, CleanedDefaultedAndCut) {
  struct Case {
    const char* typed;
    const char* base;
  };
  const Case cases[] = {
      {"My: Show?.csv", "My- Show-"},    {"   ", "fallback"},        {"a\\/b**c.PDF", "a-b-c"},
      {"x.text.csv", "x.text"},          {"tabs\t\tand  spaces.auto", "tabs and spaces"},
      {"::.csv", "-"},                   {".json", "fallback"},
  };
  for (const Case& c : cases) EXPECT_EQ(sessionReportBaseName(c.typed, "fallback"), c.base) << c.typed;
  EXPECT_EQ(defaultSessionReportName("2026-10-13 9:15 PM"), "Kolo Session History - 2026-10-13 9-15 PM");
  EXPECT_EQ(defaultSessionReportName("  "), "Kolo Session History - Session");
  EXPECT_EQ(defaultSessionReportName(QString(200, 'x')).size(), 120);
}

}  // namespace
}  // namespace kolo::history
