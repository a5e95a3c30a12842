#pragma once
// The condensed show history the performance uploader sends: counts per day
// of the trailing year and per singer and day, for one profile and venue.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kolo::statistics {

inline constexpr int kPerformanceSingerDayLimit = 5000;

struct PerformanceSyncRow {
  QString singer;
  double playedAt = 0;  // <= 0, NaN or inf: missing
};

struct PerformanceSyncContext {
  QString profileId;
  QString profileName;
  QString venueId;
  QString venueName;
  QString appVersion;
  qint32 historyCount = 0;    // < 1: counted from the rows
  double firstPlayedAt = 0;   // <= 0: computed from the rows
  double lastPlayedAt = 0;    // <= 0: computed from the rows
};

QJsonObject buildPerformanceSyncRecord(const QList<PerformanceSyncRow>& rows, const PerformanceSyncContext& context,
                                       const QDateTime& now = QDateTime::currentDateTime());

}  // namespace kolo::statistics
