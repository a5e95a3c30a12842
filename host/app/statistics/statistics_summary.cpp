#include "statistics/statistics_summary.h"

#include <QLocale>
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

QString songLabel(const QString& artist, const QString& title) {
  static const QString separator = QStringLiteral(" - ");
  QString label;
  label.reserve(artist.size() + separator.size() + title.size());
  label.append(artist).append(separator).append(title);
  return label;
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

const QString& SingerKeys::of(const QString& name) {
  auto found = keys_.find(name);
  if (found == keys_.end()) found = keys_.insert(name, kolo::queue::statisticsSingerKey(name));
  return *found;
}

bool isValidPlayedAt(double playedAt) { return std::isfinite(playedAt) && playedAt > 0; }

LocalDayRange::LocalDayRange(QDate first, QDate last) : first_(first) {
  for (QDate day = first; day <= last.addDays(1); day = day.addDays(1))
    midnights_.push_back(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
}

int LocalDayRange::dayOf(double playedAt) const {
  if (!isValidPlayedAt(playedAt) || playedAt >= kLatestCountableSeconds) return -1;
  const auto seconds = static_cast<qint64>(playedAt);
  const auto after = std::upper_bound(midnights_.begin(), midnights_.end(), seconds);
  if (after == midnights_.begin() || after == midnights_.end()) return -1;
  return static_cast<int>(after - midnights_.begin()) - 1;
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

  const LocalDayRange range(rangeStart, today);
  std::vector<int> dayCounts(static_cast<std::size_t>(range.size()), 0);
  SingerKeys keys;
  int total = 0;
  for (const StatisticsHistoryRow& row : rows) {
    if (!filter.isEmpty() && keys.of(row.singer) != filter) continue;
    const int day = range.dayOf(row.playedAt);
    if (day < 0) continue;
    ++dayCounts[static_cast<std::size_t>(day)];
    ++total;
  }
  const int maxDayCount = *std::max_element(dayCounts.begin(), dayCounts.end());

  const QLocale locale;
  QJsonArray days;
  for (int i = 0; i < weeks * 7; ++i) {
    const QDate day = gridStart.addDays(i);
    const bool inRange = day >= rangeStart && day <= today;
    const int count = inRange ? dayCounts[static_cast<std::size_t>(rangeStart.daysTo(day))] : 0;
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
  struct SingerTally {
    qint32 count = 0;
    QString displayName;  // the first written form seen
  };
  QHash<QString, SingerTally> singers;
  QHash<QString, qint32> songCounts;
  QHash<QString, qint32> artistCounts;
  songCounts.reserve(rows.size());
  artistCounts.reserve(rows.size());
  SingerKeys keys;
  double first = 0;
  double last = 0;
  for (const StatisticsHistoryRow& row : rows) {
    const QString displayName = orUnknown(row.singer);
    QString key = keys.of(displayName);
    if (key.isEmpty()) key = QStringLiteral("unknown");
    const QString artist = orUnknown(row.artist);
    const QString title = orUnknown(row.title);
    const QString label = artist == unknownText() ? title : songLabel(artist, title);
    SingerTally& singer = singers[key];
    if (singer.count++ == 0) singer.displayName = displayName;
    ++songCounts[label];
    ++artistCounts[artist];
    if (isValidPlayedAt(row.playedAt)) {
      first = first == 0 ? row.playedAt : std::min(first, row.playedAt);
      last = std::max(last, row.playedAt);
    }
  }
  QHash<QString, qint32> singerCounts;
  QHash<QString, QString> singerNames;
  for (auto it = singers.cbegin(); it != singers.cend(); ++it) {
    singerCounts.insert(it.key(), it->count);
    singerNames.insert(it.key(), it->displayName);
  }
  const qint64 uniqueArtists = artistCounts.size() - (artistCounts.contains(unknownText()) ? 1 : 0);
  return QJsonObject{
      {QStringLiteral("historyCount"), static_cast<qint64>(rows.size())},
      {QStringLiteral("uniqueSingers"), static_cast<qint64>(singers.size())},
      {QStringLiteral("uniqueSongs"), static_cast<qint64>(songCounts.size())},
      {QStringLiteral("uniqueArtists"), uniqueArtists},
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
