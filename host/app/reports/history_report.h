#pragma once
// The history exports: CSV, plain text and the lines of the history PDF.
#include "records/export_rows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kolo::reports {

using kolo::records::HistoryExportRow;

inline const QString kUnknownSinger = QStringLiteral("Unknown singer");

// "artist - title", or the title alone without an artist (both trimmed).
QString historySongText(const HistoryExportRow& row);

// Header "played_at,singer,artist,title,path", then one line per row with the
// ISO time (empty when unknown) and the texts as stored.
bool writeHistoryCsv(const QString& path, const QList<HistoryExportRow>& rows);

// "when | singer | song" per row, no header, no escaping.
bool writeHistoryText(const QString& path, const QList<HistoryExportRow>& rows);

// The body lines of the history PDF, one per row: "when | singer | song".
QStringList writeHistoryPdf(const QList<HistoryExportRow>& rows);

}  // namespace kolo::reports
