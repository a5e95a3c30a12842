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
#include <vector>

namespace kolo::statistics {

struct StatisticsHistoryRow {
  QString singer;
  QString artist;
  QString title;
  double playedAt = 0;  // seconds since the epoch; <= 0, NaN or inf: unknown
};

QJsonObject buildStatisticsSummary(const QList<StatisticsHistoryRow>& rows,
                                   QDate today = QDate::currentDate());

// A missing time is <= 0, NaN or infinite.
bool isValidPlayedAt(double playedAt);

// Local calendar days from `first` to `last`, found for a history time (whole
// seconds) by the local midnights that bound them: one time conversion per
// day, not per row.
class LocalDayRange {
 public:
  LocalDayRange(QDate first, QDate last);
  // Index of the day from 0, or -1 for a missing time or one outside the days.
  int dayOf(double playedAt) const;
  QDate date(int index) const { return first_.addDays(index); }
  int size() const { return static_cast<int>(midnights_.size()) - 1; }

 private:
  QDate first_;
  std::vector<qint64> midnights_;  // one more than the days
};

// Singer keys remembered per written name: a show repeats few names many times.
class SingerKeys {
 public:
  const QString& of(const QString& name);

 private:
  QHash<QString, QString> keys_;
};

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
