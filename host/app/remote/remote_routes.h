// Replies and request shaping of the singer request server's routes.
#pragma once

#include "remote/remote_reply.h"
#include "remote/remote_request.h"
#include "records/remote_records.h"

#include "json/json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kolo::qtquick {

QJsonObject remoteHealthJson(int port);
QJsonObject remoteIndexingStateJson(quint64 libraryRevision, int songCount, const QString& message);

struct RemoteStateSnapshot {
  quint64 libraryRevision = 0;
  int songCount = 0;
  QString playbackStatus;
  QString currentSinger;
  QString currentTitle;
  QJsonObject scope;
  QList<kolo::records::RemoteSingerEntry> singers;
  QList<kolo::records::RemoteQueueEntry> queue;
};
QJsonObject remoteStateJson(const RemoteStateSnapshot& snapshot);

QJsonObject remoteSearchResultsJson(const QString& query, quint64 libraryRevision,
                                    const QList<kolo::records::RemoteSearchResult>& results);

// Controls removed, trimmed, at most 120 characters.
QString cleanRemoteSearchQuery(const QString& query);

struct RemoteSearchParameters {
  QString query;
  int limit = 25;
};
// "q" fully decoded with "+" kept; "limit" a decimal, else the default, then clamped.
RemoteSearchParameters remoteSearchParameters(const QUrl& url, int defaultLimit, int minLimit, int maxLimit);

// 503 busy for the search and queue routes while the library is indexed.
std::optional<RemoteResponse> remoteMediaIndexingBusy(RemoteRoute route, bool mediaIndexing, const QString& message);

QString remotePayloadMessage(RemoteRoute route);

struct RemoteJsonPayload {
  bool ok = false;
  QJsonObject object;
  RemoteResponse refusal;
};
RemoteJsonPayload remoteJsonPayload(const QByteArray& body, const QString& message);

enum class RemoteSingerKind { Check, Claim, Login, Code, Favorites };
struct RemoteSingerRouteRequest {
  bool ok = false;
  RemoteSingerKind kind = RemoteSingerKind::Check;
  QString name;
  QJsonObject body;
  RemoteResponse refusal;
};
RemoteSingerRouteRequest remoteSingerRouteRequest(RemoteRoute route, const QUrl& url, const QByteArray& body);

// A reply object kept in the core's JSON form (large integers stay exact),
// written compact with keys in ascending order at every depth.
RemoteResponse remoteJsonResponse(int status, const kolo::json::Value& object);

}  // namespace kolo::qtquick
