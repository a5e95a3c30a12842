// The report of one session: a timeline row per thing that happened
// (arrivals, the loaded song, queued songs, performances), and the facts a
// session row takes from a history array (span, failed count).
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

namespace kolo::history {

// "aborted" true, or "status" aborted, stopped or cancelled in any case.
bool isFailedHistoryEntry(const QJsonObject& entry);
int failedHistoryEntryCount(const QJsonArray& history);

// The first positive duration key as "m:ss", halves rounded away from zero;
// empty when none.
QString performanceDurationText(const QJsonObject& entry);

// Earliest and latest finite positive "playedAt" (whole seconds, local
// time); both the fallback, or now when it is invalid, when none qualifies.
struct SessionSpan {
  QDateTime start;
  QDateTime end;
};
SessionSpan sessionSpan(const QJsonArray& history, const QDateTime& fallback);

// Rows {when, event, singer, title, artist, duration, action}; a "Status"
// row at `reference` when nothing happened.
QVariantList buildSessionTimeline(const QJsonObject& document, bool live,
                                  const QDateTime& reference);

}  // namespace kolo::history
