#include "history/session_history_report.h"

#include "history/session_history_rows.h"
#include "private_files/atomic_file.h"
#include "reports/csv_field.h"

#include "automation/structured.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kolo::history {
namespace {

QByteArray csvReport(const QVariantList& rows) {
  static const char* const keys[] = {"when", "event", "singer", "title", "artist", "duration", "action"};
  QByteArray out = "time,event,singer,title,artist,duration,action\n";
  for (const QVariant& value : rows) {
    const QVariantMap row = value.toMap();
    QByteArrayList cells;
    for (const char* key : keys) cells.append(kolo::reports::encodedCsvField(row.value(QLatin1String(key)).toString()));
    out += cells.join(',') + '\n';
  }
  return out;
}

QByteArray textReport(const QString& title, const QString& generatedText, const QVariantList& rows) {
  QString out = title + QLatin1Char('\n') + QStringLiteral("Generated %1").arg(generatedText) + QStringLiteral("\n\n");
  for (const QString& line : historyRowTexts(rows)) out += line + QLatin1Char('\n');
  return out.toUtf8();
}

}  // namespace

QJsonObject structuredHistoryReport(const QVariantMap& session, const QVariantList& rows, const QDateTime& exportedAt) {
  QJsonArray array;
  for (const QVariant& row : rows) array.append(QJsonObject::fromVariantMap(row.toMap()));
  return {{QStringLiteral("exportedAt"), exportedAt.toUTC().toString(Qt::ISODate)},
          {QStringLiteral("session"), QJsonObject::fromVariantMap(session)},
          {QStringLiteral("rows"), array}};
}

StructuredReport exportHistoryStructured(const QVariantMap& session, const QVariantList& rows, const QString& format,
                                         const QDateTime& exportedAt) {
  if (format != QLatin1String("json") && format != QLatin1String("gcf") && format != QLatin1String("auto")) return {};
  const QJsonDocument document(structuredHistoryReport(session, rows, exportedAt));
  if (format == QLatin1String("json")) return {document.toJson(QJsonDocument::Indented), QStringLiteral("json")};
  const QByteArray compact = document.toJson(QJsonDocument::Compact);
  const QByteArray gcf = QByteArray::fromStdString(
      kolo::automation::convert_structured(compact.toStdString(), kolo::automation::StructuredFormat::Gcf)
          .value_or(std::string()));
  if (format == QLatin1String("gcf")) return gcf.isEmpty() ? StructuredReport{} : StructuredReport{gcf, QStringLiteral("gcf")};
  const QByteArray json = compact + '\n';
  if (!gcf.isEmpty() && gcf.size() < json.size()) return {gcf, QStringLiteral("gcf")};
  return {json, QStringLiteral("json")};
}

QString cleanedReportFileName(const QString& text) {
  static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]+"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QString cleaned = text;
  return cleaned.replace(unsafe, QStringLiteral("-")).replace(space, QStringLiteral(" ")).trimmed();
}

QString defaultSessionReportName(const QString& label) {
  const QString trimmed = label.trimmed();
  const QString name =
      cleanedReportFileName(QStringLiteral("Kolo Session History - %1").arg(trimmed.isEmpty() ? QStringLiteral("Session") : trimmed));
  return name.isEmpty() ? QStringLiteral("Kolo Session History") : name.left(120);
}

QString sessionReportBaseName(const QString& typed, const QString& fallback) {
  QString name = cleanedReportFileName(typed.trimmed());
  for (const char* ending : {".csv", ".txt", ".text", ".json", ".gcf", ".auto", ".pdf"}) {
    if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) {
      name.chop(static_cast<qsizetype>(qstrlen(ending)));
      break;
    }
  }
  name = name.trimmed();
  return name.isEmpty() ? fallback : name;
}

bool writeReportFile(const QString& path, const QByteArray& bytes) {
  return !bytes.isEmpty() && kolo::private_files::writeFileAtomically(path, bytes);
}

bool writeHistoryReport(const QString& path, const QString& format, const QString& title,
                        const QString& generatedText, const QVariantMap& session, const QVariantList& rows) {
  if (format == QLatin1String("json") || format == QLatin1String("gcf"))
    return writeReportFile(path, exportHistoryStructured(session, rows, format).bytes);
  if (format == QLatin1String("txt")) return kolo::private_files::writeFileAtomically(path, textReport(title, generatedText, rows));
  if (format == QLatin1String("csv")) return kolo::private_files::writeFileAtomically(path, csvReport(rows));
  return false;
}

}  // namespace kolo::history
