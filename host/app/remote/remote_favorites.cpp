#include "remote/remote_favorites.h"

#include "queue/singer_names.h"
#include "remote/remote_song_requests.h"
#include "singer_store/remote_singer_text.h"

#include <QHash>

#include <algorithm>

namespace kolo::qtquick {
namespace {

constexpr int kTextLimit = 160;
constexpr int kPathLimit = 4096;

}  // namespace

QString remoteFavoriteKey(const RemoteSingerFavoriteCandidate& candidate) {
  if (candidate.songId >= 1) return QStringLiteral("id:%1").arg(candidate.songId);
  return QStringLiteral("song:%1|%2|%3")
      .arg(candidate.path, candidate.title.toCaseFolded(), candidate.artist.toCaseFolded());
}

std::optional<RemoteSingerFavoriteCandidate> favoriteCandidateFromHistory(
    const QString& loginName, const QString& historySinger, qint32 songId, const QString& path, const QString& title,
    const QString& artist, double playedAt) {
  if (kolo::queue::statisticsSingerKey(historySinger) != kolo::queue::statisticsSingerKey(loginName)) {
    return std::nullopt;
  }
  RemoteSingerFavoriteCandidate candidate;
  candidate.songId = songId;
  candidate.path = path;
  candidate.title = cleanRemoteText(title, kTextLimit);
  candidate.artist = cleanRemoteText(artist, kTextLimit);
  candidate.source = QStringLiteral("history");
  candidate.plays = 1;
  candidate.lastPlayedAt = playedAt;
  return candidate;
}

QList<RemoteSingerFavoriteCandidate> accountFavoriteCandidates(const QJsonObject& account) {
  QList<RemoteSingerFavoriteCandidate> candidates;
  for (const QJsonValue& value : account.value(QStringLiteral("favorites")).toArray()) {
    const QJsonObject saved = value.toObject();
    RemoteSingerFavoriteCandidate candidate;
    candidate.songId = remoteWholeNumber(saved.value(QStringLiteral("songId")));
    candidate.path = cleanRemoteText(saved.value(QStringLiteral("path")).toString(), kPathLimit);
    candidate.title = cleanRemoteText(saved.value(QStringLiteral("title")).toString(), kTextLimit);
    candidate.artist = cleanRemoteText(saved.value(QStringLiteral("artist")).toString(), kTextLimit);
    candidate.source = QStringLiteral("account");
    candidate.plays = std::max(0, remoteWholeNumber(saved.value(QStringLiteral("plays"))));
    candidate.lastPlayedAt = saved.value(QStringLiteral("lastPlayedAt")).toDouble();
    candidates.append(candidate);
  }
  return candidates;
}

QList<RemoteSingerFavoriteCandidate> historyFavoriteGroups(const QList<RemoteSingerFavoriteCandidate>& history) {
  QList<RemoteSingerFavoriteCandidate> groups;
  QHash<QString, qsizetype> positions;
  for (const RemoteSingerFavoriteCandidate& entry : history) {
    const QString key = remoteFavoriteKey(entry);
    auto found = positions.find(key);
    if (found == positions.end()) {
      found = positions.insert(key, groups.size());
      RemoteSingerFavoriteCandidate empty;
      groups.append(empty);
    }
    RemoteSingerFavoriteCandidate& group = groups[*found];
    const int plays = group.plays + 1;
    const double latest = std::max(group.lastPlayedAt, entry.lastPlayedAt);
    group = entry;
    group.source = QStringLiteral("history");
    group.plays = plays;
    group.lastPlayedAt = latest;
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    if (a.plays != b.plays) return a.plays > b.plays;
    return a.lastPlayedAt > b.lastPlayedAt;
  });
  return groups;
}

QJsonObject remotePerformanceCalendar(const QList<kolo::statistics::StatisticsHistoryRow>& performances,
                                      const QString& loginName) {
  return kolo::statistics::buildPerformanceCalendar(performances, kolo::queue::statisticsSingerKey(loginName));
}

void RemoteFavoriteList::append(const RemoteSingerFavoriteCandidate& candidate) {
  if (favorites_.size() >= kRemoteFavoriteLimit) return;
  const RemoteSingerFavoriteCandidate resolved = resolver_ ? resolver_(candidate) : candidate;
  const QString key = remoteFavoriteKey(resolved);
  if (keys_.contains(key)) return;
  keys_.insert(key);
  const QString title = resolved.title.isEmpty() ? QStringLiteral("Saved favorite") : resolved.title;
  favorites_.append(QJsonObject{
      {QStringLiteral("songId"), resolved.songId},
      {QStringLiteral("title"), cleanRemoteText(title, kTextLimit)},
      {QStringLiteral("artist"), cleanRemoteText(resolved.artist, kTextLimit)},
      {QStringLiteral("path"), cleanRemoteText(resolved.path, kPathLimit)},
      {QStringLiteral("available"), resolved.available},
      {QStringLiteral("source"), resolved.source},
      {QStringLiteral("plays"), resolved.plays},
      {QStringLiteral("lastPlayedAt"), resolved.lastPlayedAt},
      {QStringLiteral("message"),
       resolved.available ? QStringLiteral("Ready to request") : QStringLiteral("Not in this venue library")}});
}

}  // namespace kolo::qtquick
