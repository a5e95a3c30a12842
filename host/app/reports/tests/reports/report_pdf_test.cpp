#include "reports/report_pdf.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::reports {
namespace {

TEST(ReportPdfGeometry, ColumnsLinesAndPages) {
  const QRect portrait(0, 0, 595, 842);  // (841 - 150) / 13 = 53 lines per column
  const QRect tiny(0, 0, 200, 100);
  const struct {
    const char* name;
    QRect area;
    qint64 lines;
    bool two;
    int columnWidth, linesPerColumn;
    qint64 pages;
  } cases[] = {
      {"no lines still one page", portrait, 0, false, 523, 53, 1},
      {"one full page", portrait, 53, false, 523, 53, 1},
      {"one more line", portrait, 54, false, 523, 53, 2},
      {"two columns hold twice as many", portrait, 106, true, 249, 53, 1},
      {"two columns, one more", portrait, 107, true, 249, 53, 2},
      {"100,000 lines", portrait, 100000, false, 523, 53, 1887},
      {"area too short: one line per column", tiny, 3, false, 128, 1, 3},
  };
  for (const auto& c : cases) {
    const ReportPdfGeometry g = reportPdfGeometry(c.area, c.lines, c.two);
    EXPECT_EQ(g.columnWidth, c.columnWidth) << c.name;
    EXPECT_EQ(g.linesPerColumn, c.linesPerColumn) << c.name;
    EXPECT_EQ(g.pages, c.pages) << c.name;
  }
}

TEST(ReportPdfGeometry, BoxesFollowThePaintRectangle) {
  const ReportPdfGeometry g = reportPdfGeometry(QRect(10, 20, 595, 842), 0, true);
  EXPECT_EQ(g.titleBox(), QRect(46, 56, 523, 24));
  EXPECT_EQ(g.subtitleBox(), QRect(46, 81, 523, 18));
  EXPECT_EQ(g.ruleY(), 103);
  EXPECT_EQ(g.bodyLineBox(0, 0), QRect(46, 114, 249, 13));
  EXPECT_EQ(g.bodyLineBox(1, 2), QRect(46 + 249 + 24, 114 + 26, 249, 13)) << "second column";
  EXPECT_EQ(g.footerBox(), QRect(604 - 136, 861 - 36, 100, 16));
}

// Page objects of the file ("/Type /Page", not "/Pages").
int pageCount(const QByteArray& pdf) {
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  int count = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++count;
  return count;
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WriteReportPdf, PagesOfTheWrittenFile) {
  QTemporaryDir dir;
  const ReportFonts fonts = reportFonts();
  const QString path = dir.filePath("report.pdf");
  QStringList lines;
  for (int i = 0; i < 500; ++i) lines << QStringLiteral("Line %1 with a long tail %2").arg(i).arg(QString(300, 'x'));

  const struct {
    const char* name;
    qsizetype lines;
    bool two, landscape;
  } cases[] = {{"no lines", 0, false, false}, {"one column", 500, false, false},
               {"two columns", 500, true, false}, {"landscape", 500, true, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(writeReportPdf(path, "History", "Sub", lines.mid(0, c.lines), c.two, c.landscape, fonts)) << c.name;
    const QByteArray pdf = contents(path);
    EXPECT_TRUE(pdf.startsWith("%PDF")) << c.name;
    EXPECT_GE(pageCount(pdf), c.lines ? 2 : 1) << c.name;
  }
}

TEST(WriteReportPdf, TwoColumnsHalveThePages) {
  QTemporaryDir dir;
  QStringList lines(400, QStringLiteral("line"));
  ASSERT_TRUE(writeReportPdf(dir.filePath("one.pdf"), "T", "S", lines, false, false, reportFonts()));
  ASSERT_TRUE(writeReportPdf(dir.filePath("two.pdf"), "T", "S", lines, true, false, reportFonts()));
  const int one = pageCount(contents(dir.filePath("one.pdf")));
  const int two = pageCount(contents(dir.filePath("two.pdf")));
  EXPECT_GT(one, 1);
  EXPECT_EQ(two, (one + 1) / 2);
}

TEST(WriteReportPdf, AFailureLeavesNoPartialFile) {
  QTemporaryDir dir;
  EXPECT_FALSE(writeReportPdf(dir.filePath("missing/r.pdf"), "T", "S", {}, false, false, reportFonts()));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/r.pdf")));
}

TEST(ReportFonts, SizesAndTitleWeight) {
  const ReportFonts fonts = reportFonts();
  EXPECT_EQ(fonts.title.pointSizeF(), 18);
  EXPECT_EQ(fonts.title.weight(), QFont::Bold);
  EXPECT_EQ(fonts.subtitle.pointSizeF(), 9.5);
  EXPECT_EQ(fonts.body.pointSizeF(), 8.6);
  EXPECT_EQ(fonts.footer.pointSizeF(), 8);
}

}  // namespace
}  // namespace kolo::reports
