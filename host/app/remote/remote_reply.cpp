#include "remote/remote_reply.h"

#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {

RemoteResponse remoteJsonResponse(int status, const QJsonObject& object) {
  return {status, kRemoteJsonContentType, QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

QJsonObject remoteErrorJson(const QString& message) {
  return {{QStringLiteral("status"), QStringLiteral("error")}, {QStringLiteral("message"), message}};
}

QJsonObject remoteBusyJson(const QString& message) {
  return {{QStringLiteral("status"), QStringLiteral("busy")}, {QStringLiteral("message"), message}};
}

RemoteResponse remoteRateLimitedResponse(qint64 retryAfterSeconds) {
  QJsonObject object = remoteErrorJson(QStringLiteral("Too many remote requests"));
  object.insert(QStringLiteral("retryAfterSeconds"), std::max<qint64>(1, retryAfterSeconds));
  return remoteJsonResponse(429, object);
}

}  // namespace kolo::qtquick
