#include "history/performance_rows.h"

#include "queue/published_rows.h"
#include "queue/singer_names.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace kolo::history {
namespace {

QString titleOrUntitled(const QString& title) { return title.isEmpty() ? QStringLiteral("Untitled") : title; }

}  // namespace

QString playedText(double playedAt) {
  if (!(playedAt > 0) || !std::isfinite(playedAt)) return QStringLiteral("Unknown");
  const QDateTime local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(playedAt)).toLocalTime();
  return QLocale::c().toString(local.time(), QStringLiteral("h:mm AP"));
}

QString performanceLine(const PerformanceEntry& e) {
  const QString artist = e.artist.isEmpty() ? QString() : QStringLiteral(" / %1").arg(e.artist);
  return QStringLiteral("%1 - %2%3").arg(e.singer, titleOrUntitled(e.title), artist);
}

QVariantMap performanceRow(const PerformanceEntry& e, const QVariantMap& venueSingerRecords) {
  const QString key = kolo::queue::statisticsSingerKey(e.singer);
  return {{QStringLiteral("id"), e.id},
          {QStringLiteral("songId"), e.songId},
          {QStringLiteral("singerId"), e.singerId},
          {QStringLiteral("singerKey"), key},
          {QStringLiteral("venueRegular"), kolo::queue::isVenueRegular(venueSingerRecords, key)},
          {QStringLiteral("partners"), e.performers.value(QStringLiteral("partners"))},
          {QStringLiteral("performers"), e.performers.value(QStringLiteral("performers"))},
          {QStringLiteral("singer"), e.singer},
          {QStringLiteral("title"), titleOrUntitled(e.title)},
          {QStringLiteral("provider"), e.provider},
          {QStringLiteral("artist"), e.artist},
          {QStringLiteral("path"), e.path},
          {QStringLiteral("playedAt"), e.playedAt},
          {QStringLiteral("played"), playedText(e.playedAt)}};
}

}  // namespace kolo::history
