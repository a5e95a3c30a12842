// Song requests from singers' phones: the record read from a request body,
// how it resolves to a library song, and the log, rows and stored bodies the
// Remote Queue panel lists. Pure rules over copies; the operator state
// stores the results back.
#pragma once

#include "remote/library_lookups.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace kolo::qtquick {

inline constexpr int kRemoteRequestRowLimit = 250;

// Newest first: at most 250 log lines and 250 rows; each stored body carries
// "_remoteAddress". `message` is what the last operation reports.
struct RemoteQueueState {
  QStringList log;
  QVariantList rows;
  QHash<QString, QJsonObject> payloads;
  QString message;
};

struct RemoteQueueRequest {
  QString id;
  QString singerName;   // "singer", else "requestedBy", else "Remote"
  QString displayName;  // as the singer name, but the peer before "Remote"
  QString singerCode;
  QString title;
  QString artist;
  QString path;
  QString searchText;
  QString peer;
  qint32 songId = 0;
  quint64 libraryRevision = 0;
  QVariantMap row;  // the nine keys of a new row
};

// A JSON number holding a whole 32-bit value; 0 for anything else.
qint32 remoteWholeNumber(const QJsonValue& value);

RemoteQueueRequest buildRemoteQueueRequest(const QJsonObject& body, const QString& peer, const QString& id,
                                           const QString& createdAt);

// Puts the row first and keeps `limit` rows, dropping the bodies of the rows cut off.
RemoteQueueState addRemoteQueueRequest(RemoteQueueState state, const QVariantMap& row, QJsonObject body,
                                       const QString& peer, int limit);

struct RemoteQueueResolution {
  qint32 songId = 0;
  int status = 422;
  QString message;
};

// By id (with the current revision), then path, then the search text;
// 409 for a stale id, 422 when nothing matched.
RemoteQueueResolution resolveRemoteQueueRequest(
    const RemoteQueueRequest& request, quint64 libraryRevision, const std::function<bool(qint32)>& songExists,
    const std::function<qint32(const QString&)>& songIdByPath,
    const std::function<QList<RemoteQueueSearchCandidate>(const QString&, int)>& search);

struct RemoteQueueResolvedSong {
  qint32 songId = 0;
  QString path;
  QString cdgPath;
  QString durationText;
  qint64 durationMilliseconds = 0;
  QString singerKey;
  bool venueRegular = false;
  bool canAdd = false;
};

struct RemoteQueueProbeFacts {
  bool durationCached = false;
  bool pathWaiting = false;
  bool pathProbing = false;
};

struct RemoteQueueReply {
  RemoteQueueState state;
  int status = 0;
  QJsonObject reply;
  QString probePath;  // to measure, or empty
};

RemoteQueueReply recordRemoteQueueResolution(RemoteQueueState state, const RemoteQueueRequest& request,
                                             const QString& id, const RemoteQueueResolvedSong& song, int logLimit,
                                             const RemoteQueueProbeFacts& probe);
// The row fails; its body stays so the request can be retried.
RemoteQueueReply recordRemoteQueueRefusal(RemoteQueueState state, const QString& id, int status,
                                          const QString& message);

QJsonObject storedRemoteQueuePayload(const QHash<QString, QJsonObject>& payloads, const QString& id);

// The code a stored request body carries: "singerCode", else "code"; cleaned to 6.
QString remoteRequestBodyCode(const QJsonObject& body);

// Inserts at the top and cuts the log to `limit` lines.
void prependRemoteRequestLine(QStringList& log, const QString& line, int limit = kRemoteRequestRowLimit);

}  // namespace kolo::qtquick
