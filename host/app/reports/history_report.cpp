#include "reports/history_report.h"

#include "private_files/atomic_file.h"
#include "reports/csv_field.h"

namespace kolo::reports {
namespace {

// The text and PDF forms trim the texts; an empty singer reads "Unknown singer".
QString historyLine(const HistoryExportRow& row) {
  const QString singer = row.singer.trimmed();
  return QStringLiteral("%1 | %2 | %3")
      .arg(row.when, singer.isEmpty() ? kUnknownSinger : singer, historySongText(row));
}

}  // namespace

QString historySongText(const HistoryExportRow& row) {
  const QString artist = row.artist.trimmed();
  const QString title = row.title.trimmed();
  return artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(artist, title);
}

bool writeHistoryCsv(const QString& path, const QList<HistoryExportRow>& rows) {
  QByteArray csv("played_at,singer,artist,title,path\n");
  for (const HistoryExportRow& row : rows) {
    const QString* cells[] = {&row.playedAt, &row.singer, &row.artist, &row.title, &row.path};
    for (const QString* cell : cells) {
      if (cell != cells[0]) csv += ',';
      csv += encodedCsvField(*cell);
    }
    csv += '\n';
  }
  return private_files::writeFileAtomically(path, csv);
}

bool writeHistoryText(const QString& path, const QList<HistoryExportRow>& rows) {
  QByteArray text;
  for (const HistoryExportRow& row : rows) {
    text += historyLine(row).toUtf8();
    text += '\n';
  }
  return private_files::writeFileAtomically(path, text);
}

QStringList writeHistoryPdf(const QList<HistoryExportRow>& rows) {
  QStringList lines;
  lines.reserve(rows.size());
  for (const HistoryExportRow& row : rows) lines << historyLine(row);
  return lines;
}

}  // namespace kolo::reports
