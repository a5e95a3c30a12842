#pragma once
// Rows behind the history and library exports and the statistics readers.
#include <QList>
#include <QLocale>
#include <QString>

namespace kolo::records {

// One song of the library PDF song list.
struct LibraryListRow {
  QString artist;  // trimmed
  QString title;   // trimmed
  QString path;    // as stored
};

// One performance of the history exports, newest first.
struct HistoryExportRow {
  QString when;      // short local date and time, "Unknown time" without a time
  QString playedAt;  // yyyy-MM-ddTHH:mm:ss local, empty without a time
  QString singer;
  QString artist;
  QString title;
  QString path;
  bool operator==(const HistoryExportRow&) const = default;
};

inline const QString kUnknownTime = QStringLiteral("Unknown time");

// `playedAtSeconds` is the core's history time: not above 0 means unknown;
// otherwise it is cut to whole seconds.
HistoryExportRow historyExportRow(double playedAtSeconds, const QString& singer,
                                  const QString& artist, const QString& title,
                                  const QString& path, const QLocale& locale = QLocale());

// One core history entry as statistics and the calendar read it.
struct PerformanceRecord {
  QString singer;
  QString artist;
  QString title;
  double playedAt = 0;  // seconds since the epoch
};

// A past performance of a logged-in singer for the favourites reply.
struct FavoriteCandidate {
  qint32 songId = 0;
  QString path;
  QString title;   // cleaned, at most 160
  QString artist;  // cleaned, at most 160
  QString source;
  qint32 plays = 0;
  double lastPlayedAt = 0;
  bool flag = false;
};

FavoriteCandidate favoriteCandidateFromHistory(qint32 songId, const QString& path,
                                               const QString& title, const QString& artist,
                                               double playedAt);

// Another candidate of the same song: plays add up, the latest time wins.
void mergeFavoriteCandidate(FavoriteCandidate& into, const FavoriteCandidate& other);

}  // namespace kolo::records
