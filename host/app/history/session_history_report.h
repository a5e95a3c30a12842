// Report files of one saved session for the session history panel: CSV,
// text, and the structured JSON or GCF document.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::history {

// {"exportedAt", "session", "rows"}; members in key order.
QJsonObject structuredHistoryReport(const QVariantMap& session, const QVariantList& rows, const QDateTime& exportedAt);

struct StructuredReport {
  QByteArray bytes;  // empty on refusal
  QString form;      // "json" or "gcf"; empty on refusal
};

// `format`: "json", "gcf" or "auto" (GCF only when strictly shorter than the
// JSON and its line feed), exact case.
StructuredReport exportHistoryStructured(const QVariantMap& session, const QVariantList& rows, const QString& format,
                                         const QDateTime& exportedAt = QDateTime::currentDateTimeUtc());

// Empty bytes are refused and leave the path untouched.
bool writeReportFile(const QString& path, const QByteArray& bytes);

// `format`: "csv", "txt", "json" or "gcf" (exact case); nothing is created
// for any other.
bool writeHistoryReport(const QString& path, const QString& format, const QString& title,
                        const QString& generatedText, const QVariantMap& session, const QVariantList& rows);

// Runs of \ / : * ? " < > | as one "-", white space runs as one space, trimmed.
QString cleanedReportFileName(const QString& text);

// "Kolo Session History - <label>" cleaned and cut to 120, "Session" for an
// empty label, "Kolo Session History" when nothing is left.
QString defaultSessionReportName(const QString& label);

// The typed name cleaned, its first report ending (.csv .txt .text .json .gcf
// .auto .pdf, any case) removed; `fallback` when nothing is left.
QString sessionReportBaseName(const QString& typed, const QString& fallback);

}  // namespace kolo::history
