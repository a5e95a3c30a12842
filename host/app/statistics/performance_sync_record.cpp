#include "statistics/performance_sync_record.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <vector>

#include "records/cleaned_text.h"
#include "statistics/statistics_summary.h"

namespace kolo::statistics {
namespace {

constexpr int kIdLength = 120;
constexpr int kVenueNameLength = 160;
constexpr int kSingerLength = 120;
constexpr int kSingerKeyLength = 160;
constexpr int kRangeDays = 365;

struct PerformanceSingerDay {
  QString singer;
  QString singerKey;
  QDate date;
  qint32 count = 0;
  double lastPlayedAt = 0;
};

using kolo::records::cutText;

}  // namespace

QJsonObject buildPerformanceSyncRecord(const QList<PerformanceSyncRow>& rows, const PerformanceSyncContext& context,
                                       const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  const QDate rangeStart = today.addDays(-(kRangeDays - 1));
  const LocalDayRange range(rangeStart, today);
  std::vector<qint32> venueDays(static_cast<std::size_t>(range.size()), 0);
  QHash<QPair<QString, int>, PerformanceSingerDay> singerDays;
  SingerKeys keys;
  qint32 trailingYearCount = 0;
  double first = 0;
  double last = 0;
  for (const PerformanceSyncRow& row : rows) {
    const double p = row.playedAt;
    if (!isValidPlayedAt(p)) continue;
    first = first == 0 ? p : std::min(first, p);
    last = std::max(last, p);
    const int dayIndex = range.dayOf(p);
    if (dayIndex < 0) continue;
    ++venueDays[static_cast<std::size_t>(dayIndex)];
    ++trailingYearCount;
    QString name = row.singer.simplified();
    if (name.isEmpty()) name = QStringLiteral("Unknown");
    QString key = keys.of(name);
    if (key.isEmpty()) key = QStringLiteral("unknown");
    PerformanceSingerDay& day = singerDays[qMakePair(key, dayIndex)];
    if (day.singerKey.isEmpty()) {
      day.singer = cutText(name, kSingerLength);
      day.singerKey = cutText(key, kSingerKeyLength);
      day.date = range.date(dayIndex);
    }
    ++day.count;
    day.lastPlayedAt = std::max(day.lastPlayedAt, p);
  }

  QJsonArray venueDayArray;
  for (int i = 0; i < range.size(); ++i) {
    const qint32 count = venueDays[static_cast<std::size_t>(i)];
    if (count > 0)
      venueDayArray.append(QJsonObject{{QStringLiteral("date"), range.date(i).toString(Qt::ISODate)},
                                       {QStringLiteral("count"), count}});
  }

  std::vector<const PerformanceSingerDay*> ordered;
  ordered.reserve(singerDays.size());
  for (const PerformanceSingerDay& day : std::as_const(singerDays)) ordered.push_back(&day);
  std::sort(ordered.begin(), ordered.end(), [](const PerformanceSingerDay* a, const PerformanceSingerDay* b) {
    if (a->date != b->date) return a->date < b->date;
    return a->singerKey.compare(b->singerKey, Qt::CaseInsensitive) < 0;
  });
  const bool truncated = ordered.size() > static_cast<std::size_t>(kPerformanceSingerDayLimit);
  if (truncated) ordered.resize(kPerformanceSingerDayLimit);
  QJsonArray singerDayArray;
  for (const PerformanceSingerDay* day : ordered)
    singerDayArray.append(QJsonObject{{QStringLiteral("singer"), day->singer},
                                      {QStringLiteral("singerKey"), day->singerKey},
                                      {QStringLiteral("date"), day->date.toString(Qt::ISODate)},
                                      {QStringLiteral("count"), day->count},
                                      {QStringLiteral("lastPlayedAt"), day->lastPlayedAt}});

  const QString profileId = cutText(context.profileId, kIdLength);
  const QString venueId = cutText(context.venueId, kIdLength);
  return QJsonObject{
      {QStringLiteral("schema"), QStringLiteral("kolo-performance-sync-v1")},
      {QStringLiteral("generatedAt"), now.toUTC().toString(Qt::ISODateWithMs)},
      {QStringLiteral("appVersion"), context.appVersion},
      {QStringLiteral("profileId"), profileId},
      {QStringLiteral("profileName"), cutText(context.profileName, kIdLength)},
      {QStringLiteral("venueId"), venueId},
      {QStringLiteral("venueName"), cutText(context.venueName, kVenueNameLength)},
      {QStringLiteral("venueKey"), QStringLiteral("%1:%2").arg(profileId, venueId)},
      {QStringLiteral("historyCount"), context.historyCount >= 1 ? context.historyCount
                                                                 : static_cast<qint64>(rows.size())},
      {QStringLiteral("trailingYearCount"), trailingYearCount},
      {QStringLiteral("firstPlayedAt"), context.firstPlayedAt > 0 ? context.firstPlayedAt : first},
      {QStringLiteral("lastPlayedAt"), context.lastPlayedAt > 0 ? context.lastPlayedAt : last},
      {QStringLiteral("startDate"), rangeStart.toString(Qt::ISODate)},
      {QStringLiteral("endDate"), today.toString(Qt::ISODate)},
      {QStringLiteral("venueDays"), venueDayArray},
      {QStringLiteral("singerDays"), singerDayArray},
      {QStringLiteral("singerDayLimit"), kPerformanceSingerDayLimit},
      {QStringLiteral("singerDaysTruncated"), truncated},
  };
}

}  // namespace kolo::statistics
