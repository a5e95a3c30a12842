// A singer's favourites for the request page: songs saved in the account,
// then songs sung in this event, each marked whether this venue's library
// has it.
#pragma once

#include "remote/library_lookups.h"
#include "statistics/statistics_summary.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace kolo::qtquick {

inline constexpr int kRemoteFavoriteLimit = 25;

// "id:<songId>" for a song id of 1 or more, else "song:<path>|<title>|<artist>"
// with title and artist case-folded.
QString remoteFavoriteKey(const RemoteSingerFavoriteCandidate& candidate);

// A candidate when the history entry's singer is the login name's singer.
std::optional<RemoteSingerFavoriteCandidate> favoriteCandidateFromHistory(
    const QString& loginName, const QString& historySinger, qint32 songId, const QString& path, const QString& title,
    const QString& artist, double playedAt);

// The account's "favorites" in stored order, with the defaults of bad members.
QList<RemoteSingerFavoriteCandidate> accountFavoriteCandidates(const QJsonObject& account);

// One entry per key: the last entry's song, the count of entries and the
// latest time; most played first, then latest first.
QList<RemoteSingerFavoriteCandidate> historyFavoriteGroups(const QList<RemoteSingerFavoriteCandidate>& history);

// The calendar of every performance of the login name's singer.
QJsonObject remotePerformanceCalendar(const QList<kolo::statistics::StatisticsHistoryRow>& performances,
                                      const QString& loginName);

class RemoteFavoriteList {
 public:
  using Resolver = std::function<RemoteSingerFavoriteCandidate(const RemoteSingerFavoriteCandidate&)>;
  explicit RemoteFavoriteList(Resolver resolver) : resolver_(std::move(resolver)) {}

  // Nothing once 25 are listed (not even a lookup), nor for a key listed before.
  void append(const RemoteSingerFavoriteCandidate& candidate);
  const QJsonArray& favorites() const { return favorites_; }

 private:
  Resolver resolver_;
  QJsonArray favorites_;
  QSet<QString> keys_;
};

}  // namespace kolo::qtquick
