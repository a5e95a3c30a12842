#include "statistics/statistics_export.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLocale>

#include "private_files/atomic_file.h"
#include "reports/csv_field.h"

namespace kolo::statistics {
namespace {

struct Count {
  const char* member;
  const char* csvName;
  const char* label;
};
constexpr Count kCounts[] = {
    {"historyCount", "plays", "Plays"},
    {"uniqueSingers", "unique singers", "Unique singers"},
    {"uniqueSongs", "unique songs", "Unique songs"},
    {"uniqueArtists", "unique artists", "Unique artists"},
};

struct TopList {
  const char* member;
  const char* csvCategory;
  const char* title;
};
constexpr TopList kTopLists[] = {
    {"topSingers", "singer", "Top Singers"},
    {"topSongs", "song", "Top Songs"},
    {"topArtists", "artist", "Top Artists"},
};

qint64 number(const QJsonObject& object, const char* member) {
  return object.value(QLatin1String(member)).toInteger();
}

// Each entry of a top list as (count, name); a non-object is (0, "").
template <typename Visit>
void forEachEntry(const QJsonObject& summary, const TopList& list, Visit visit) {
  for (const QJsonValue& item : summary.value(QLatin1String(list.member)).toArray()) {
    const QJsonObject entry = item.toObject();
    visit(number(entry, "count"), entry.value(QStringLiteral("name")).toString());
  }
}

// The text report and the PDF share the words; the report adds its heading.
QStringList reportLines(const QJsonObject& summary) {
  QStringList lines;
  for (const Count& count : kCounts)
    lines << QStringLiteral("%1: %2").arg(QLatin1String(count.label)).arg(number(summary, count.member));
  lines << QString();
  for (const TopList& list : kTopLists) {
    lines << QLatin1String(list.title);
    forEachEntry(summary, list, [&](qint64 count, const QString& name) {
      lines << QStringLiteral("%1  %2").arg(count).arg(name);
    });
    lines << QString();
  }
  return lines;
}

// The save file would replace a link's target (a song, say), not the link.
bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

}  // namespace

bool writeStatisticsCsv(const QString& path, const QJsonObject& summary) {
  if (isLink(path)) return false;
  QByteArray csv("category,name,count\n");
  for (const Count& count : kCounts)
    csv += "summary," + QByteArray(count.csvName) + ',' + QByteArray::number(number(summary, count.member)) + '\n';
  for (const TopList& list : kTopLists) {
    forEachEntry(summary, list, [&](qint64 count, const QString& name) {
      csv += QByteArray(list.csvCategory) + ',' + kolo::reports::encodedCsvField(name) + ',' +
             QByteArray::number(count) + '\n';
    });
  }
  return kolo::private_files::writeFileAtomically(path, csv);
}

bool writeStatisticsText(const QString& path, const QJsonObject& summary) {
  if (isLink(path)) return false;
  QStringList lines{QStringLiteral("Kolo Statistics"), QString()};
  lines << reportLines(summary);
  return kolo::private_files::writeFileAtomically(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QStringList statisticsReportLines(const QJsonObject& summary) { return reportLines(summary); }

bool writeStatisticsPdf(const QString& path, const QJsonObject& summary, const kolo::reports::ReportFonts& fonts,
                        QDate today) {
  if (isLink(path)) return false;
  const QString subtitle = QStringLiteral("%1 performances - generated %2")
                               .arg(number(summary, "historyCount"))
                               .arg(QLocale().toString(today, QLocale::ShortFormat));
  return kolo::reports::writeReportPdf(path, QStringLiteral("Statistics"), subtitle, statisticsReportLines(summary),
                                       false, false, fonts);
}

}  // namespace kolo::statistics
