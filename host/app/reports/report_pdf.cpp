#include "reports/report_pdf.h"

#include "private_files/atomic_file.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace kolo::reports {
namespace {

constexpr int kMargin = 36;
constexpr int kBodyTop = 94;
constexpr int kColumnGap = 24;

QFont sized(QFont font, qreal points) {
  font.setPointSizeF(points);
  return font;
}

void paintPageFrame(QPainter& painter, const ReportPdfGeometry& g, const QString& title,
                    const QString& subtitle, const ReportFonts& fonts) {
  const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
  painter.fillRect(g.area, Qt::white);
  painter.setPen(Qt::black);
  painter.setFont(fonts.title);
  painter.drawText(g.titleBox(), alignment, title);
  painter.setPen(QColor(QStringLiteral("#474747")));
  painter.setFont(fonts.subtitle);
  painter.drawText(g.subtitleBox(), alignment, subtitle);
  painter.setPen(QColor(QStringLiteral("#d1d1d1")));
  painter.drawLine(g.area.left() + kMargin, g.ruleY(), g.area.right() - kMargin, g.ruleY());
}

void paintFooter(QPainter& painter, const ReportPdfGeometry& g, qint64 page, const ReportFonts& fonts) {
  painter.setPen(QColor(QStringLiteral("#6b6b6b")));
  painter.setFont(fonts.footer);
  painter.drawText(g.footerBox(), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1 of %2").arg(page).arg(g.pages));
}

}  // namespace

ReportFonts reportFonts() {
  const QFont base = QGuiApplication::font();
  QFont title = sized(base, 18);
  title.setWeight(QFont::Bold);
  return {title, sized(base, 9.5), sized(base, 8.6), sized(base, 8)};
}

QRect ReportPdfGeometry::titleBox() const {
  return {area.left() + kMargin, area.top() + kMargin, area.width() - 2 * kMargin, 24};
}
QRect ReportPdfGeometry::subtitleBox() const {
  return {area.left() + kMargin, area.top() + 61, area.width() - 2 * kMargin, 18};
}
int ReportPdfGeometry::ruleY() const { return area.top() + 83; }
QRect ReportPdfGeometry::bodyLineBox(int column, int line) const {
  return {area.left() + kMargin + column * (columnWidth + gap), area.top() + kBodyTop + lineHeight * line,
          columnWidth, lineHeight};
}
QRect ReportPdfGeometry::footerBox() const { return {area.right() - 136, area.bottom() - kMargin, 100, 16}; }

ReportPdfGeometry reportPdfGeometry(const QRect& area, qint64 lineCount, bool twoColumns, int lineHeight) {
  ReportPdfGeometry g;
  g.lineHeight = std::max(1, lineHeight);
  g.area = area;
  g.columns = twoColumns ? 2 : 1;
  g.gap = twoColumns ? kColumnGap : 0;
  g.columnWidth = (area.width() - 2 * kMargin - g.gap) / g.columns;
  // The page's height: QRect::bottom() stops one point short of it.
  g.linesPerColumn = std::max(1, (area.height() - 150) / g.lineHeight);
  const qint64 perPage = qint64(g.columns) * g.linesPerColumn;
  g.pages = std::max<qint64>(1, (lineCount + perPage - 1) / perPage);
  return g;
}

bool writeReportPdf(const QString& path, const QString& title, const QString& subtitle,
                    const QStringList& lines, bool twoColumns, bool landscape,
                    const ReportFonts& fonts, const ReportPdfOptions& options) {
  return private_files::writeFileAtomically(path, [&](QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setTitle(options.documentTitle.isEmpty() ? title : options.documentTitle);
    writer.setCreator(QStringLiteral("Kolo"));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The painter's origin is the corner of the paint rectangle (the page less
    // the writer's default margins).
    const QRect area(QPoint(0, 0), writer.pageLayout().paintRectPixels(72).size());
    const ReportPdfGeometry g = reportPdfGeometry(area, lines.size(), twoColumns, options.lineHeight);
    const QFontMetrics bodyMetrics(fonts.body, &writer);
    qsizetype next = 0;
    for (qint64 page = 1; page <= g.pages; ++page) {
      if (page > 1 && !writer.newPage()) {
        painter.end();
        return false;
      }
      paintPageFrame(painter, g, title, subtitle, fonts);
      painter.setPen(Qt::black);
      painter.setFont(fonts.body);
      for (int column = 0; column < g.columns; ++column) {
        for (int line = 0; line < g.linesPerColumn && next < lines.size(); ++line, ++next) {
          painter.drawText(g.bodyLineBox(column, line), Qt::AlignLeft | Qt::AlignVCenter,
                           bodyMetrics.elidedText(lines[next], Qt::ElideRight, g.columnWidth));
        }
      }
      paintFooter(painter, g, page, fonts);
    }
    return painter.end();
  });
}

}  // namespace kolo::reports
