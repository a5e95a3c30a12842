#pragma once
// Statistics of the show history: counts, top-ten lists and a calendar of
// the trailing year. Pure; "today" and the locale are read per call.
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>

namespace kolo::statistics {

struct StatisticsHistoryRow {
  QString singer;
  QString artist;
  QString title;
  double playedAt = 0;  // seconds since the epoch; <= 0, NaN or inf: unknown
};

QJsonObject buildStatisticsSummary(const QList<StatisticsHistoryRow>& rows,
                                   QDate today = QDate::currentDate());

// The local date of a history time truncated to whole seconds; invalid for
// a missing time (<= 0, NaN, inf) or one too late for any calendar.
QDate playedDate(double playedAt);
bool isValidPlayedAt(double playedAt);

// With `displayNames`, entries found there carry their key as "singerKey".
QJsonArray buildStatisticsTopList(const QHash<QString, qint32>& counts,
                                  const QHash<QString, QString>* displayNames = nullptr);

// An empty `singerFilter` counts every row.
QJsonObject buildPerformanceCalendar(const QList<StatisticsHistoryRow>& rows,
                                     const QString& singerFilter,
                                     QDate today = QDate::currentDate());

// One map per element, its members; a non-object gives an empty map.
QVariantList buildStatisticsListRows(const QJsonArray& items);

}  // namespace kolo::statistics
