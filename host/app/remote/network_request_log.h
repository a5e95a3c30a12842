// The network request log: every response of the singer request server as
// one record, the newest 500 kept in memory and appended to a private file.
#pragma once

#include "remote/remote_request.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kolo::qtquick {

inline constexpr int kNetworkRequestLogLimit = 500;

// The record of one response. `info` is what the request left ("peer",
// "method", "path", "route", identity keys, limiter notes); a request that
// never parsed has none.
QVariantMap networkRequestRecord(QVariantMap info, const QString& socketPeer, int status,
                                 const QByteArray& contentType, qint64 bodyBytes, const QDateTime& when);

// "identityName" and "identityEmail" of a request: the query's "name" for
// the singer check, else from a JSON object body the first string member of
// "name", "singer" and "requestedBy", and "email". Each simplified and cut to
// 160; an empty one is left out.
QVariantMap remoteRequestIdentity(const RemoteHttpRequest& request, RemoteRoute route);

// UTC, ISO 8601 with milliseconds and "Z".
QString networkLogTime(const QDateTime& when);

class NetworkRequestLog {
 public:
  // Keeps the newest 500; a record dropped before it was written never is.
  void append(const QVariantMap& record);
  const QList<QVariantMap>& records() const { return records_; }
  qsizetype writtenCount() const { return written_; }

  // Appends the unwritten records as JSON lines to `path` (made 0600 before
  // its first byte, its folder 0700); false leaves them for the next write.
  bool writeTo(const QString& path);

 private:
  QList<QVariantMap> records_;
  qsizetype written_ = 0;
};

}  // namespace kolo::qtquick
