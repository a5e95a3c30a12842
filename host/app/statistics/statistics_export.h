#pragma once
// The statistics summary as a CSV file, a plain-text report and the lines
// of a PDF report. Files are written whole or not at all; a symbolic link as
// destination is refused.
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "reports/report_pdf.h"

namespace kolo::statistics {

// "category,name,count", the four summary rows, then singer, song and artist
// rows with spreadsheet-safe names.
bool writeStatisticsCsv(const QString& path, const QJsonObject& summary);

bool writeStatisticsText(const QString& path, const QJsonObject& summary);

QStringList statisticsReportLines(const QJsonObject& summary);

// Titled "Statistics", with the play count and `today` in the subtitle.
bool writeStatisticsPdf(const QString& path, const QJsonObject& summary, const kolo::reports::ReportFonts& fonts,
                        QDate today = QDate::currentDate());

}  // namespace kolo::statistics
