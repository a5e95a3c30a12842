// Session History's rows: the show running now and each saved session
// record, summarised as one audit session row, plus the reading of a
// record's file.
#pragma once

#include "history/session_timeline.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolo::history {

// "yyyy-MM-dd h:mm AP" (English AM/PM whatever the locale), "—" when invalid.
QString auditDateTimeText(const QDateTime& time);

// A record folder's "event-recovery.json" as an object; nothing when it
// cannot be opened, is over the session file limit or does not parse.
std::optional<QJsonObject> readSessionRecord(const QString& folder);

// "%1|%2": folder and its modification time (ISO with milliseconds); empty
// for an empty folder.
QString sessionRecordKey(const QString& folder);

struct LiveSessionIdentity {
  QString profileId;
  QString profileName;
};

// `document`: {"singers", "queue", "history", "current"} of the show now.
QVariantMap liveAuditSessionRow(const QJsonObject& document, const LiveSessionIdentity& identity,
                                const QDateTime& now = QDateTime::currentDateTime());

// What a saved row takes from its record's file.
struct SavedSessionFacts {
  SessionSpan span;
  int failed = 0;
};

// The facts of a readable record's history, the snapshot time as fallback.
SavedSessionFacts savedSessionFacts(const QJsonObject& record, const QDateTime& snapshotAt);

// `archive`: one row of the recovery archive scan; `sourceIndex` its
// 1-based position.
QVariantMap savedAuditSessionRow(const QVariantMap& archive, int sourceIndex,
                                 const SavedSessionFacts& facts);

// The archive row's "snapshotAt" (ISO with milliseconds), invalid when absent.
QDateTime archiveSnapshotAt(const QVariantMap& archive);

// The report of a record that did not validate.
QVariantMap sessionIssueRow(const QString& detail);

}  // namespace kolo::history
