#pragma once
// A paginated A4 report at 72 dpi (one unit is one point): title, subtitle,
// rule, body lines in one or two columns, and "Page N of M" on every page.
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

namespace kolo::reports {

struct ReportFonts {
  QFont title;     // 18 pt, bold
  QFont subtitle;  // 9.5 pt
  QFont body;      // 8.6 pt
  QFont footer;    // 8 pt
};

// Derived from the application's default font; build them on the GUI thread.
ReportFonts reportFonts();

inline constexpr int kReportLineHeight = 13;

// The document title (the page title when empty) and the body line height.
struct ReportPdfOptions {
  QString documentTitle;
  int lineHeight = kReportLineHeight;
};

// Page layout within the paint rectangle `area`.
struct ReportPdfGeometry {
  QRect area;
  int columns = 1;
  int gap = 0;
  int columnWidth = 0;
  int lineHeight = kReportLineHeight;
  int linesPerColumn = 1;
  qint64 pages = 1;

  QRect titleBox() const;
  QRect subtitleBox() const;
  int ruleY() const;
  QRect bodyLineBox(int column, int line) const;
  QRect footerBox() const;
};

ReportPdfGeometry reportPdfGeometry(const QRect& area, qint64 lineCount, bool twoColumns,
                                    int lineHeight = kReportLineHeight);

bool writeReportPdf(const QString& path, const QString& title, const QString& subtitle,
                    const QStringList& lines, bool twoColumns, bool landscape,
                    const ReportFonts& fonts, const ReportPdfOptions& options = {});

}  // namespace kolo::reports
