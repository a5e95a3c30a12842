// Replies of the singer request server's routes: compact JSON with keys in
// ascending order.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

inline constexpr char kRemoteJsonContentType[] = "application/json; charset=utf-8";
inline constexpr char kRemoteWireContentType[] = "application/json";

struct RemoteResponse {
  int status = 200;
  QByteArray contentType;
  QByteArray body;
};

RemoteResponse remoteJsonResponse(int status, const QJsonObject& object);
// {"message": message, "status": "error"}
QJsonObject remoteErrorJson(const QString& message);
// {"message": message, "status": "busy"}
QJsonObject remoteBusyJson(const QString& message);
// 429 with "retryAfterSeconds" of at least 1; no Retry-After header.
RemoteResponse remoteRateLimitedResponse(qint64 retryAfterSeconds);

}  // namespace kolo::qtquick
