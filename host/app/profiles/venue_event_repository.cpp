#include "profiles/venue_event_repository.h"

#include "queue/singer_names.h"

#include <QJsonArray>
#include <QSet>

namespace kolo::qtquick {
namespace {

using kolo::queue::statisticsSingerKey;

const QString kSingers = QStringLiteral("singers");
const QString kQueue = QStringLiteral("queue");
const QString kCurrent = QStringLiteral("current");
const QString kHistory = QStringLiteral("history");
const QString kRemoved = QStringLiteral("removedSingerQueues");
const QString kName = QStringLiteral("name");

QSet<QString> removedSingerKeys(const QJsonObject& removedQueues) {
  QSet<QString> keys;
  for (auto it = removedQueues.begin(); it != removedQueues.end(); ++it) {
    const QString name = it.value().toObject().value(kName).toString();
    if (!name.isEmpty()) keys.insert(statisticsSingerKey(name));
    if (!it.key().trimmed().isEmpty()) keys.insert(statisticsSingerKey(it.key()));
  }
  return keys;
}

QJsonArray mergedSingers(const QJsonArray& base, const QJsonArray& incoming, const QSet<QString>& removed) {
  QJsonArray singers;
  QSet<QString> seen;
  seen.reserve(base.size() + incoming.size());
  for (const QJsonValue& value : base) {
    const QJsonObject singer = value.toObject();
    const QString key = statisticsSingerKey(singer.value(kName).toString());
    if (!key.isEmpty() && removed.contains(key)) continue;
    singers.append(singer);
    if (!key.isEmpty()) seen.insert(key);
  }
  for (const QJsonValue& value : incoming) {
    const QJsonObject singer = value.toObject();
    const QString key = statisticsSingerKey(singer.value(kName).toString());
    if (key.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    singers.append(singer);
  }
  return singers;
}

QJsonArray mergedHistory(const QJsonArray& base, const QJsonArray& incoming) {
  QJsonArray history = base;
  QSet<QString> keys;
  keys.reserve(base.size() + incoming.size());
  for (const QJsonValue& value : base) keys.insert(venueHistoryKey(value.toObject()));
  for (const QJsonValue& value : incoming) {
    const QJsonObject entry = value.toObject();
    const QString key = venueHistoryKey(entry);
    if (keys.contains(key)) continue;
    keys.insert(key);
    history.append(entry);
  }
  return history;
}

}  // namespace

QJsonObject venueSingerJson(qint64 id, const QString& name) {
  return {{QStringLiteral("id"), id}, {kName, name}};
}

QJsonObject venueQueueEntryJson(qint64 singerId, qint64 songId, const QString& singer) {
  return {{QStringLiteral("singerId"), singerId}, {QStringLiteral("songId"), songId}, {QStringLiteral("singer"), singer}};
}

QJsonObject venueCurrentJson(qint64 singerId, qint64 songId) {
  if (singerId < 1 || songId < 1) return {};
  return {{QStringLiteral("singerId"), singerId}, {QStringLiteral("songId"), songId}};
}

QJsonObject venueHistoryEntryJson(qint64 singerId, qint64 songId, const QString& singer, const QString& title,
                                  const QString& artist, const QString& path, double playedAt) {
  return {{QStringLiteral("singerId"), singerId}, {QStringLiteral("songId"), songId},
          {QStringLiteral("singer"), singer},     {QStringLiteral("title"), title},
          {QStringLiteral("artist"), artist},     {QStringLiteral("path"), path},
          {QStringLiteral("playedAt"), playedAt}};
}

QJsonObject venueRepositoryJson(const QJsonArray& singers, const QJsonArray& queue, const QJsonObject& current,
                                const QJsonArray& history) {
  return {{kSingers, singers}, {kQueue, queue}, {kCurrent, current}, {kHistory, history}};
}

QString venueHistoryKey(const QJsonObject& entry) {
  // One pass: a "%2" inside a name or path must stay text.
  return QStringLiteral("%1|%2|%3|%4")
      .arg(statisticsSingerKey(entry.value(QStringLiteral("singer")).toString()),
           QString::number(entry.value(QStringLiteral("songId")).toInteger()),
           entry.value(QStringLiteral("path")).toString(),
           QString::number(entry.value(QStringLiteral("playedAt")).toDouble(), 'f', 3));
}

QJsonObject mergeVenueRepositories(const QJsonObject& base, const QJsonObject& incoming) {
  const QJsonObject incomingRemoved = incoming.value(kRemoved).toObject();
  QJsonObject merged = base;
  merged.insert(kSingers, mergedSingers(base.value(kSingers).toArray(), incoming.value(kSingers).toArray(),
                                        removedSingerKeys(incomingRemoved)));
  merged.insert(kHistory, mergedHistory(base.value(kHistory).toArray(), incoming.value(kHistory).toArray()));
  if (!incomingRemoved.isEmpty()) merged.insert(kRemoved, incomingRemoved);
  const QJsonObject incomingCurrent = incoming.value(kCurrent).toObject();
  if (!incomingCurrent.isEmpty()) merged.insert(kCurrent, incomingCurrent);
  if (incoming.value(kQueue).isArray()) merged.insert(kQueue, incoming.value(kQueue));
  return merged;
}

}  // namespace kolo::qtquick
