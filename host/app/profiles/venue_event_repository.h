// A venue's event: singers, queue, current performance, history and the
// queues of deleted singers, as one JSON object; and the merge that lets
// several shows and profiles add to one repository without losing anything.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

QJsonObject venueSingerJson(qint64 id, const QString& name);
QJsonObject venueQueueEntryJson(qint64 singerId, qint64 songId, const QString& singer);
// Empty unless both ids are at least 1.
QJsonObject venueCurrentJson(qint64 singerId, qint64 songId);
QJsonObject venueHistoryEntryJson(qint64 singerId, qint64 songId, const QString& singer, const QString& title,
                                  const QString& artist, const QString& path, double playedAt);
QJsonObject venueRepositoryJson(const QJsonArray& singers, const QJsonArray& queue, const QJsonObject& current,
                                const QJsonArray& history);

// Two history entries are one performance when singer key, song id, path and
// played-at (three decimals) agree.
QString venueHistoryKey(const QJsonObject& entry);

// Base singers and history first, in their order; incoming ones are added
// when new. Singers the incoming side deleted leave the base. The incoming
// queue (any array), current performance and removed queues (when not empty) win.
QJsonObject mergeVenueRepositories(const QJsonObject& base, const QJsonObject& incoming);

}  // namespace kolo::qtquick
