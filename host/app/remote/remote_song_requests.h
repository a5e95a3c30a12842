// Song requests from singers' phones: the record read from a request body,
// how it resolves to a library song, and the rows, stored bodies and lines
// the Remote Queue panel lists. Pure rules; the operator state applies them.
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
#include <optional>

namespace kolo::qtquick {

inline constexpr int kRemoteRequestRowLimit = 250;

struct RemoteQueueRequest {
  QString id;
  QString singerName;  // "singer", else "requestedBy", else "Remote"
  QString loginName;   // as the singer name, but the peer before "Remote"
  QString code;
  QString title;
  QString artist;
  QString path;
  QString searchText;
  QString peer;
  qint32 songId = 0;
  quint64 libraryRevision = 0;
  QVariantMap row;
};

// A JSON number holding a whole 32-bit value; 0 for anything else.
qint32 remoteWholeNumber(const QJsonValue& value);

RemoteQueueRequest makeRemoteQueueRequest(const QJsonObject& body, const QString& peer, const QString& id,
                                          const QString& createdAt);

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

// The code a stored request body carries: "singerCode", else "code"; cleaned to 6.
QString remoteRequestBodyCode(const QJsonObject& body);

// The request rows (newest first), each row's body as received with
// "_remoteAddress" added, and the panel's lines.
struct RemoteRequestRows {
  QVariantList rows;
  QHash<QString, QJsonObject> bodies;

  int indexOf(const QString& id) const;
  // Puts the row first and keeps 250 rows, dropping the bodies of the rows cut off.
  void insert(const QVariantMap& row, QJsonObject body, const QString& peer);
  void update(const QString& id, const QVariantMap& changes);
  void removeAt(int index);
  void clear();
};

// Newest first, at most 250.
void prependRemoteRequestLine(QStringList& lines, const QString& line);

struct RemoteQueueRetry {
  bool hasBody = false;  // a stored, non-empty body
  QJsonObject body;      // without "_remoteAddress"
  QString peer;      // "Retry" when the body kept none
};
// Nothing for an index outside the rows.
std::optional<RemoteQueueRetry> planRemoteQueueRetry(const RemoteRequestRows& requests, int index);

}  // namespace kolo::qtquick
