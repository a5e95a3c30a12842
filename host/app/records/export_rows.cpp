#include "records/export_rows.h"

#include "records/cleaned_text.h"
#include "records/remote_records.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kolo::records {
namespace {

// Seconds beyond this cannot be held as milliseconds; such a time is unknown.
constexpr double kLatestSeconds = 9.0e15;

}  // namespace

HistoryExportRow historyExportRow(double playedAtSeconds, const QString& singer,
                                  const QString& artist, const QString& title,
                                  const QString& path, const QLocale& locale) {
  HistoryExportRow row{kUnknownTime, QString(), singer, artist, title, path};
  if (!(playedAtSeconds > 0) || !(playedAtSeconds < kLatestSeconds)) return row;
  const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::trunc(playedAtSeconds)));
  if (!time.isValid()) return row;
  row.when = locale.toString(time, QLocale::ShortFormat);
  row.playedAt = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  return row;
}

FavoriteCandidate favoriteCandidateFromHistory(qint32 songId, const QString& path,
                                               const QString& title, const QString& artist,
                                               double playedAt) {
  return {songId, path, cleanedText(title, kRemoteTextLimit), cleanedText(artist, kRemoteTextLimit),
          QStringLiteral("history"), 1, playedAt, false};
}

void mergeFavoriteCandidate(FavoriteCandidate& into, const FavoriteCandidate& other) {
  into.plays += other.plays;
  into.lastPlayedAt = std::max(into.lastPlayedAt, other.lastPlayedAt);
}

}  // namespace kolo::records
