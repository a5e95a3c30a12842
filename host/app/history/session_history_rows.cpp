#include "history/session_history_rows.h"

#include <QRegularExpression>

namespace kolo::history {
namespace {

QString text(const QVariantMap& row, const char* key) { return row.value(QLatin1String(key)).toString(); }

int count(const QVariantMap& record, const char* key) {
  bool ok = false;
  const int value = record.value(QLatin1String(key)).toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

QString historyLine(const QVariantMap& row) {
  const QString title = text(row, "title").trimmed();
  const QString artist = text(row, "artist").trimmed();
  const QString song = (artist.isEmpty() ? title : QStringLiteral("%1 - %2").arg(artist, title)).trimmed();
  QStringList parts;
  for (const QString& part : {text(row, "when").trimmed(), text(row, "event").trimmed(), text(row, "singer").trimmed(),
                              song, text(row, "duration").trimmed(), text(row, "action").trimmed()})
    if (!part.isEmpty()) parts.append(part);
  return parts.join(QStringLiteral(" | "));
}

QStringList historyRowTexts(const QVariantList& rows) {
  QStringList texts;
  texts.reserve(rows.size());
  for (const QVariant& row : rows) texts.append(historyLine(row.toMap()));
  return texts;
}

QString normalizedStatisticsPeriod(const QString& key) {
  static const QStringList keys = {QStringLiteral("all"),      QStringLiteral("today"),     QStringLiteral("yesterday"),
                                   QStringLiteral("pastWeek"), QStringLiteral("thisMonth"), QStringLiteral("thisYear")};
  return keys.contains(key) ? key : QStringLiteral("all");
}

DateRange statisticsPeriodRange(const QString& key, const QDate& today) {
  const QString period = normalizedStatisticsPeriod(key);
  if (period == QLatin1String("today")) return {today, today};
  if (period == QLatin1String("yesterday")) return {today.addDays(-1), today.addDays(-1)};
  if (period == QLatin1String("pastWeek")) return {today.addDays(-6), today};
  if (period == QLatin1String("thisMonth")) return {QDate(today.year(), today.month(), 1), today};
  if (period == QLatin1String("thisYear")) return {QDate(today.year(), 1, 1), today};
  return {};
}

QString normalizedProfileFilter(const QString& filter) {
  const QString trimmed = filter.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("all") : trimmed;
}

bool sessionRecordMatchesFilters(const QVariantMap& record, const SessionFilters& filters,
                                 const QVariantList& profiles, const QDate& today) {
  const QString profile = normalizedProfileFilter(filters.profileFilter);
  if (profile != QLatin1String("all") && text(record, "profileId") != profile) {
    QString name;
    for (const QVariant& entry : profiles) {
      const QVariantMap map = entry.toMap();
      if (map.value(QStringLiteral("id")).toString() == profile) {
        name = map.value(QStringLiteral("name")).toString();
        break;
      }
    }
    if (name.isEmpty() || name.compare(text(record, "profileName"), Qt::CaseInsensitive) != 0) return false;
  }
  if (filters.minimumSingers >= 1 && count(record, "singerCount") < filters.minimumSingers) return false;
  if (filters.minimumSongs >= 1 && count(record, "recordedCount") < filters.minimumSongs) return false;
  const QString search = filters.searchText.trimmed();
  if (!search.isEmpty()) {
    const QString haystack = QStringList{text(record, "name"), text(record, "summary"), text(record, "detail"),
                                         text(record, "date"), text(record, "searchIndex")}
                                 .join(QLatin1Char(' '));
    if (!haystack.contains(search, Qt::CaseInsensitive)) return false;
  }
  const DateRange range = statisticsPeriodRange(filters.datePreset, today);
  if (range.from.isNull() && range.to.isNull()) return true;
  const QDate date = QDate::fromString(text(record, "sessionDate"), Qt::ISODate);
  if (!date.isValid()) return false;
  if (!range.from.isNull() && date < range.from) return false;
  if (!range.to.isNull() && date > range.to) return false;
  return true;
}

QString normalizedSearchText(const QString& text) {
  return text.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

QList<int> matchingTimelineRows(const QVariantList& rows, const QString& query) {
  const QString normal = normalizedSearchText(query);
  QList<int> matches;
  if (normal.isEmpty() || rows.isEmpty()) return matches;
  const QStringList terms = normal.split(QLatin1Char(' '));
  for (int i = 0; i < rows.size(); ++i) {
    const QVariantMap row = rows.at(i).toMap();
    const QString haystack = QStringList{text(row, "action"), text(row, "line"),  text(row, "detail"),
                                         text(row, "event"),  text(row, "singer"), text(row, "title"),
                                         text(row, "artist"), text(row, "duration")}
                                 .join(QLatin1Char(' '))
                                 .toLower();
    for (const QString& term : terms) {
      if (haystack.contains(term)) {
        matches.append(i);
        break;
      }
    }
  }
  return matches;
}

}  // namespace kolo::history
