#include "history/audit_session_rows.h"

#include "media/regular_file.h"
#include "settings/settings_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace kolo::history {
namespace {

const QString kDash = QStringLiteral("\u2014");
const QString kDot = QStringLiteral(" \u00B7 ");

QString dayText(const QDateTime& time) {
  return time.isValid() ? time.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString summaryText(int singers, int queued, int performed, int failed) {
  return QStringLiteral("%1 singers, %2 queued, %3 performed, %4 failed")
      .arg(singers)
      .arg(queued)
      .arg(performed)
      .arg(failed);
}

void appendWords(QStringList& words, const QJsonObject& entry) {
  for (const char* key : {"singer", "title", "artist"})
    words.append(entry.value(QLatin1String(key)).toString());
}

}  // namespace

QString auditDateTimeText(const QDateTime& time) {
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd h:mm AP")) : kDash;
}

std::optional<QJsonObject> readSessionRecord(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  const QString path = QDir(folder).filePath(QStringLiteral("event-recovery.json"));
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return std::nullopt;
  // One byte over the limit arrives cut off and does not parse.
  const auto bytes = file->readAll(kolo_session_file_max_bytes() + 1);
  if (!bytes || bytes->size() > kolo_session_file_max_bytes()) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*bytes));
  if (!document.isObject()) return std::nullopt;
  return document.object();
}

QString sessionRecordKey(const QString& folder) {
  if (folder.isEmpty()) return {};
  return QStringLiteral("%1|%2").arg(folder,
                                     QFileInfo(folder).lastModified().toString(Qt::ISODateWithMs));
}

QVariantMap liveAuditSessionRow(const QJsonObject& document, const LiveSessionIdentity& identity,
                                const QDateTime& now) {
  const QJsonArray singers = document.value(QStringLiteral("singers")).toArray();
  const QJsonArray queue = document.value(QStringLiteral("queue")).toArray();
  const QJsonArray history = document.value(QStringLiteral("history")).toArray();
  const QJsonObject current = document.value(QStringLiteral("current")).toObject();
  const int recorded = static_cast<int>(history.size());
  const int failed = failedHistoryEntryCount(history);
  const int performed = std::max(0, recorded - failed);
  const SessionSpan span = sessionSpan(history, now);

  QStringList words{identity.profileName};
  for (const QJsonValue& singer : singers)
    words.append(singer.toObject().value(QStringLiteral("name")).toString());
  for (const QJsonValue& entry : queue) appendWords(words, entry.toObject());
  for (const QJsonValue& entry : history) appendWords(words, entry.toObject());
  appendWords(words, current);

  const QString title = current.value(QStringLiteral("title")).toString();
  const QString detail = current.isEmpty()
                             ? QStringLiteral("Snapshot-only%1no current song loaded").arg(kDot)
                             : QStringLiteral("Snapshot-only%1loaded: %2")
                                   .arg(kDot, title.isEmpty() ? QStringLiteral("Untitled") : title);
  return {
      {QStringLiteral("name"), auditDateTimeText(span.start)},
      {QStringLiteral("date"), QStringLiteral("Live")},
      {QStringLiteral("profileId"),
       identity.profileId.isEmpty() ? QStringLiteral("default") : identity.profileId},
      {QStringLiteral("profileName"), identity.profileName},
      {QStringLiteral("sessionDate"), dayText(span.start)},
      {QStringLiteral("sessionStart"), auditDateTimeText(span.start)},
      {QStringLiteral("sessionEnd"), auditDateTimeText(span.end)},
      {QStringLiteral("summary"), summaryText(static_cast<int>(singers.size()),
                                              static_cast<int>(queue.size()), performed, failed)},
      {QStringLiteral("singerCount"), static_cast<int>(singers.size())},
      {QStringLiteral("pendingCount"), static_cast<int>(queue.size())},
      {QStringLiteral("recordedCount"), recorded},
      {QStringLiteral("performedCount"), performed},
      {QStringLiteral("failedCount"), failed},
      {QStringLiteral("detail"), detail},
      {QStringLiteral("live"), true},
      {QStringLiteral("sourceIndex"), 0},
      {QStringLiteral("searchIndex"), words.join(QLatin1Char(' '))}};
}

SavedSessionFacts savedSessionFacts(const QJsonObject& record, const QDateTime& snapshotAt) {
  const QJsonArray history = record.value(QStringLiteral("history")).toArray();
  return {sessionSpan(history, snapshotAt), failedHistoryEntryCount(history)};
}

QDateTime archiveSnapshotAt(const QVariantMap& archive) {
  return QDateTime::fromString(archive.value(QStringLiteral("snapshotAt")).toString(),
                               Qt::ISODateWithMs);
}

QVariantMap savedAuditSessionRow(const QVariantMap& archive, int sourceIndex,
                                 const SavedSessionFacts& facts) {
  const bool valid = archive.value(QStringLiteral("valid")).toBool();
  const auto count = [&](const char* key) { return archive.value(QLatin1String(key)).toInt(); };
  const int performed = std::max(0, count("history") - facts.failed);
  const QVariant none(kDash);
  QString day = dayText(facts.span.start);
  if (!facts.span.start.isValid()) day = archive.value(QStringLiteral("sessionDate")).toString();
  return {{QStringLiteral("name"), archive.value(QStringLiteral("date")).toString()},
          {QStringLiteral("date"), archive.value(QStringLiteral("source")).toString()},
          {QStringLiteral("profileId"),
           archive.value(QStringLiteral("profileId"), QStringLiteral("default")).toString()},
          {QStringLiteral("profileName"),
           archive.value(QStringLiteral("profileName"), QStringLiteral("Default")).toString()},
          {QStringLiteral("sessionDate"), day},
          {QStringLiteral("sessionStart"), auditDateTimeText(facts.span.start)},
          {QStringLiteral("sessionEnd"), auditDateTimeText(facts.span.end)},
          {QStringLiteral("summary"),
           valid ? summaryText(count("singers"), count("queue"), performed, facts.failed)
                 : QStringLiteral("Needs attention")},
          {QStringLiteral("singerCount"), valid ? QVariant(count("singers")) : none},
          {QStringLiteral("pendingCount"), valid ? QVariant(count("queue")) : none},
          {QStringLiteral("recordedCount"), valid ? QVariant(count("history")) : none},
          {QStringLiteral("performedCount"), valid ? QVariant(performed) : none},
          {QStringLiteral("failedCount"), valid ? QVariant(facts.failed) : none},
          {QStringLiteral("detail"),
           QStringLiteral("%1%2%3").arg(archive.value(QStringLiteral("coverage")).toString(), kDot,
                                        archive.value(QStringLiteral("preview")).toString())},
          {QStringLiteral("live"), false},
          {QStringLiteral("valid"), valid},
          {QStringLiteral("sourceIndex"), sourceIndex},
          {QStringLiteral("searchIndex"), archive.value(QStringLiteral("searchIndex")).toString()}};
}

QVariantMap sessionIssueRow(const QString& detail) {
  return {{QStringLiteral("type"), QStringLiteral("Issue")},
          {QStringLiteral("when"), QStringLiteral("Needs attention")},
          {QStringLiteral("event"), QStringLiteral("Issue")},
          {QStringLiteral("action"), QStringLiteral("Unreadable session record")},
          {QStringLiteral("detail"), detail}};
}

}  // namespace kolo::history
