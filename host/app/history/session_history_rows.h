// Texts and filters of the session history: the one-line text of a history
// row, period presets and their dates, the saved-session filter and the
// timeline search. Free functions without state.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::history {

// "when | event | singer | artist - title | duration | action", empty parts left out.
QString historyLine(const QVariantMap& row);
QStringList historyRowTexts(const QVariantList& rows);

// One of "all", "today", "yesterday", "pastWeek", "thisMonth", "thisYear"
// (exact case), else "all".
QString normalizedStatisticsPeriod(const QString& key);

// Both ends inclusive; null dates for "all".
struct DateRange {
  QDate from;
  QDate to;
};
DateRange statisticsPeriodRange(const QString& key, const QDate& today);

// The trimmed text, or "all" when empty.
QString normalizedProfileFilter(const QString& filter);

struct SessionFilters {
  QString searchText;
  QString datePreset;
  QString profileFilter;
  int minimumSingers = 0;
  int minimumSongs = 0;
};

bool sessionRecordMatchesFilters(const QVariantMap& record, const SessionFilters& filters,
                                 const QVariantList& profiles, const QDate& today);

// Trimmed, lower case, inner white space runs as one space.
QString normalizedSearchText(const QString& text);

// Ascending positions of the rows holding any one term of the query.
QList<int> matchingTimelineRows(const QVariantList& rows, const QString& query);

}  // namespace kolo::history
