#include "queue/published_rows.h"

#include "queue/singer_names.h"

namespace kolo::queue {
namespace {

QString orDefault(const QString& text, const char* fallback) {
  return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}

}  // namespace

QString mediaIssueKey(const QString& path, const QString& cdgPath) { return path + QChar(u'\0') + cdgPath; }

bool isVenueRegular(const QVariantMap& venueSingerRecords, const QString& singerKey) {
  return venueSingerRecords.value(singerKey).toMap().value(QStringLiteral("venueRegular")).toBool();
}

QString queueLineText(int index, const QString& singer, const QString& title, const QString& artist) {
  const QString byArtist = artist.isEmpty() ? QString() : QStringLiteral(" / %1").arg(artist);
  return QStringLiteral("%1. %2 - %3%4").arg(index + 1).arg(singer, orDefault(title, "Untitled"), byArtist);
}

QString singerLineText(const QString& name, int queueCount) {
  return QStringLiteral("%1  (%2 queued)").arg(name).arg(queueCount);
}

QString singerBadge(const SingerView& singer, const RotationMarks& marks) {
  const bool current = singer.id == marks.currentSingerId;
  if (current && marks.playbackStatus == QLatin1String("playing")) return QStringLiteral("LIVE");
  if (current && marks.playbackStatus == QLatin1String("paused")) return QStringLiteral("PAUSED");
  if (singer.id == marks.nextSingerId) return QStringLiteral("NEXT");
  if (singer.state == QLatin1String("Away")) return QStringLiteral("AWAY");
  if (singer.state == QLatin1String("Skipped")) return QStringLiteral("SKIP");
  return {};
}

QVariantMap queueRow(int index, const QueueEntryView& entry, const QVariantMap& venueSingerRecords,
                     double queuedAt, const QString& issue) {
  const QString key = statisticsSingerKey(entry.singer);
  return {{QStringLiteral("number"), index + 1},
          {QStringLiteral("queueIndex"), index},
          {QStringLiteral("actionQueueIndex"), index},
          {QStringLiteral("id"), entry.id},
          {QStringLiteral("actionQueueId"), entry.id},
          {QStringLiteral("singerId"), entry.singerId},
          {QStringLiteral("songId"), entry.songId},
          {QStringLiteral("singer"), entry.singer},
          {QStringLiteral("singerKey"), key},
          {QStringLiteral("venueRegular"), isVenueRegular(venueSingerRecords, key)},
          {QStringLiteral("partners"), entry.performers.value(QStringLiteral("partners"))},
          {QStringLiteral("performers"), entry.performers.value(QStringLiteral("performers"))},
          {QStringLiteral("title"), orDefault(entry.title, "Untitled")},
          {QStringLiteral("artist"), orDefault(entry.artist, "Unknown artist")},
          {QStringLiteral("provider"), entry.provider},
          {QStringLiteral("queuedAt"), queuedAt},
          {QStringLiteral("path"), entry.path},
          {QStringLiteral("cdgPath"), entry.cdgPath},
          {QStringLiteral("issue"), issue}};
}

QVariantMap singerRow(const SingerView& singer, const RotationMarks& marks, const QVariantMap& venueSingerRecords) {
  const QString key = statisticsSingerKey(singer.name);
  return {{QStringLiteral("id"), singer.id},
          {QStringLiteral("name"), singer.name},
          {QStringLiteral("singerKey"), key},
          {QStringLiteral("venueRegular"), isVenueRegular(venueSingerRecords, key)},
          {QStringLiteral("queueCount"), singer.queueCount},
          {QStringLiteral("state"), singer.state},
          {QStringLiteral("badge"), singerBadge(singer, marks)},
          {QStringLiteral("activeCurrent"), singer.id == marks.currentSingerId && marks.currentLoaded}};
}

QVariantList selectedSingerQueueRows(const QVariantList& queueRows, int singerId, const QVariantMap& liveRow) {
  QVariantList rows;
  if (!liveRow.isEmpty()) rows.append(liveRow);
  for (const QVariant& value : queueRows) {
    QVariantMap row = value.toMap();
    if (row.value(QStringLiteral("singerId")).toInt() != singerId) continue;
    row.insert(QStringLiteral("number"), int(rows.size()) + 1);
    row.insert(QStringLiteral("playing"), false);
    rows.append(row);
  }
  return rows;
}

}  // namespace kolo::queue
