#include "statistics/statistics_summary.h"

#include <QLocale>
#include <QSet>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <vector>

#include "queue/singer_names.h"

namespace kolo::statistics {
namespace {

constexpr int kTopListLength = 10;
constexpr int kRangeDays = 365;
// Anything later cannot fall within the trailing year, and converting it to
// whole seconds would overflow.
constexpr double kLatestCountableSeconds = 1e12;

const QString& unknownText() {
  static const QString text = QStringLiteral("Unknown");
  return text;
}

QString orUnknown(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? unknownText() : trimmed;
}

QString dayTitle(int count, const QString& label) {
  if (count == 1) return QStringLiteral("1 performance on %1").arg(label);
  return QStringLiteral("%1 performances on %2").arg(count).arg(label);
}

int dayLevel(int count, int maxDayCount) {
  if (count <= 0 || maxDayCount <= 0) return 0;
  const int level = static_cast<int>(std::ceil(static_cast<double>(count) / maxDayCount * 4.0));
  return std::clamp(level, 1, 4);
}

}  // namespace

bool isValidPlayedAt(double playedAt) { return std::isfinite(playedAt) && playedAt > 0; }

QDate playedDate(double playedAt) {
  if (!isValidPlayedAt(playedAt) || playedAt >= kLatestCountableSeconds) return {};
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(playedAt)).date();
}

QJsonArray buildStatisticsTopList(const QHash<QString, qint32>& counts,
                                  const QHash<QString, QString>* displayNames) {
  std::vector<std::pair<QString, qint32>> pairs;
  pairs.reserve(counts.size());
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) pairs.emplace_back(it.key(), it.value());
  const auto shown = std::min<std::size_t>(kTopListLength, pairs.size());
  std::partial_sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(shown), pairs.end(),
                    [](const auto& a, const auto& b) {
                      if (a.second != b.second) return a.second > b.second;
                      return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                    });
  QJsonArray list;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto& [key, count] = pairs[i];
    QJsonObject entry;
    const auto named = displayNames ? displayNames->constFind(key) : QHash<QString, QString>::const_iterator();
    const bool hasName = displayNames && named != displayNames->cend();
    entry.insert(QStringLiteral("name"), hasName ? *named : key);
    entry.insert(QStringLiteral("count"), count);
    if (hasName) entry.insert(QStringLiteral("singerKey"), key);
    list.append(entry);
  }
  return list;
}

QJsonObject buildPerformanceCalendar(const QList<StatisticsHistoryRow>& rows,
                                     const QString& singerFilter, QDate today) {
  const QDate rangeStart = today.addDays(-(kRangeDays - 1));
  const QDate gridStart = rangeStart.addDays(-(rangeStart.dayOfWeek() % 7));
  const int weeks = std::max<qint64>(1, (gridStart.daysTo(today) + 7) / 7);
  const QString filter = singerFilter.trimmed().toCaseFolded();

  QHash<QDate, int> dayCounts;
  int total = 0;
  for (const StatisticsHistoryRow& row : rows) {
    if (!filter.isEmpty() && kolo::queue::statisticsSingerKey(row.singer) != filter) continue;
    const QDate day = playedDate(row.playedAt);
    if (!day.isValid() || day < rangeStart || day > today) continue;
    ++dayCounts[day];
    ++total;
  }
  int maxDayCount = 0;
  for (const int count : std::as_const(dayCounts)) maxDayCount = std::max(maxDayCount, count);

  const QLocale locale;
  QJsonArray days;
  for (int i = 0; i < weeks * 7; ++i) {
    const QDate day = gridStart.addDays(i);
    const bool inRange = day >= rangeStart && day <= today;
    const int count = inRange ? dayCounts.value(day) : 0;
    const QString label = locale.toString(day, QLocale::ShortFormat);
    days.append(QJsonObject{
        {QStringLiteral("date"), day.toString(Qt::ISODate)},
        {QStringLiteral("label"), label},
        {QStringLiteral("count"), count},
        {QStringLiteral("level"), inRange ? dayLevel(count, maxDayCount) : 0},
        {QStringLiteral("week"), i / 7},
        {QStringLiteral("weekday"), i % 7},
        {QStringLiteral("inRange"), inRange},
        {QStringLiteral("title"), dayTitle(count, label)},
    });
  }
  return QJsonObject{
      {QStringLiteral("startDate"), rangeStart.toString(Qt::ISODate)},
      {QStringLiteral("endDate"), today.toString(Qt::ISODate)},
      {QStringLiteral("total"), total},
      {QStringLiteral("maxDayCount"), maxDayCount},
      {QStringLiteral("weeks"), weeks},
      {QStringLiteral("days"), days},
  };
}

QJsonObject buildStatisticsSummary(const QList<StatisticsHistoryRow>& rows, QDate today) {
  QHash<QString, qint32> singerCounts;
  QHash<QString, qint32> songCounts;
  QHash<QString, qint32> artistCounts;
  QHash<QString, QString> singerNames;
  QSet<QString> artists;
  double first = 0;
  double last = 0;
  for (const StatisticsHistoryRow& row : rows) {
    const QString displayName = orUnknown(row.singer);
    QString key = kolo::queue::statisticsSingerKey(displayName);
    if (key.isEmpty()) key = QStringLiteral("unknown");
    const QString artist = orUnknown(row.artist);
    const QString title = orUnknown(row.title);
    const bool unknownArtist = artist == unknownText();
    const QString label = unknownArtist ? title : QStringLiteral("%1 - %2").arg(artist, title);
    ++singerCounts[key];
    ++songCounts[label];
    ++artistCounts[artist];
    if (!singerNames.contains(key)) singerNames.insert(key, displayName);
    if (!unknownArtist) artists.insert(artist);
    if (isValidPlayedAt(row.playedAt)) {
      first = first == 0 ? row.playedAt : std::min(first, row.playedAt);
      last = std::max(last, row.playedAt);
    }
  }
  return QJsonObject{
      {QStringLiteral("historyCount"), static_cast<qint64>(rows.size())},
      {QStringLiteral("uniqueSingers"), static_cast<qint64>(singerCounts.size())},
      {QStringLiteral("uniqueSongs"), static_cast<qint64>(songCounts.size())},
      {QStringLiteral("uniqueArtists"), static_cast<qint64>(artists.size())},
      {QStringLiteral("firstPlayedAt"), first},
      {QStringLiteral("lastPlayedAt"), last},
      {QStringLiteral("topSingers"), buildStatisticsTopList(singerCounts, &singerNames)},
      {QStringLiteral("topSongs"), buildStatisticsTopList(songCounts)},
      {QStringLiteral("topArtists"), buildStatisticsTopList(artistCounts)},
      {QStringLiteral("performanceCalendar"), buildPerformanceCalendar(rows, QString(), today)},
  };
}

QVariantList buildStatisticsListRows(const QJsonArray& items) {
  QVariantList list;
  list.reserve(items.size());
  for (const QJsonValue& item : items) list.append(item.toObject().toVariantMap());
  return list;
}

}  // namespace kolo::statistics
