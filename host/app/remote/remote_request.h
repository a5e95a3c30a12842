// Parsing, routing and admission of one complete singer request.
#pragma once

#include "remote/remote_reply.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

namespace kolo::qtquick {

enum class RemoteRoute {
  Index,
  Health,
  State,
  SingerCheck,
  SingerClaim,
  SingerLogin,
  SingerCode,
  SingerFavorites,
  Operations,
  Search,
  Queue,
  Operation,
  Jobs,
  JobStatus,
  NotFound,
};

// The name the network request log records for the route; "unknown" for
// a value outside the table.
QString remoteRouteName(RemoteRoute route);
bool remoteRouteNeedsToken(RemoteRoute route);
bool remoteRouteNeedsJson(RemoteRoute route);
bool remoteRouteRateLimited(RemoteRoute route);

struct RemoteHttpRequest {
  bool ok = false;
  int status = 400;
  QByteArray errorBody;
  QByteArray method;
  QHash<QByteArray, QByteArray> headers;  // lower-cased names; the last repeat wins
  QUrl url;
  QString path;
  QByteArray body;
};

// Admits the complete request once more with `maxTargetBytes` as the target
// limit, then splits it.
RemoteHttpRequest parseRemoteRequest(const QByteArray& requestBytes, qint64 maxTargetBytes);
RemoteRoute remoteRouteFor(const QByteArray& method, const QString& path);
QByteArray remoteHeaderValue(const RemoteHttpRequest& request, const QByteArray& name);
// "Bearer " (exactly) and then, trimmed, the token; never with an empty token.
bool hasRemoteOperatorToken(const RemoteHttpRequest& request, const QByteArray& token);
bool hasJsonContentType(const RemoteHttpRequest& request);

struct RemoteAdmission {
  bool admitted = false;
  RemoteHttpRequest request;
  RemoteRoute route = RemoteRoute::NotFound;
  RemoteResponse response;  // when not admitted
};

// Operator routes answer loopback peers only (403 before the token is read),
// then need the token (401), then for a body JSON (415).
RemoteAdmission admitRemoteRoute(const QByteArray& requestBytes, const QByteArray& token, qint64 maxTargetBytes,
                                 bool peerIsLoopback);

}  // namespace kolo::qtquick
