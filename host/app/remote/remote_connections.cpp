#include "remote/remote_connections.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace kolo::qtquick {

QByteArray remoteBusyBody() { return R"({"status":"busy","message":"Too many active remote connections"})"; }

void RemotePendingRequests::acceptRemoteConnection(QTcpServer* server, QObject* context,
                                                   const ResponseWriter& writer, const RequestHandler& handler,
                                                   const std::function<bool(const QHostAddress&)>& peerAllowed,
                                                   const std::function<void(QTcpSocket*)>& forget) {
  if (!server || !context) return;
  while (QTcpSocket* socket = server->nextPendingConnection()) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QObject::destroyed, context, [table = std::weak_ptr(pending_), socket, forget] {
      if (const auto pending = table.lock()) pending->remove(socket);
      if (forget) forget(socket);
    });
    if (peerAllowed && !peerAllowed(socket->peerAddress())) {
      writer(socket, 403, "application/json",
             QByteArray::fromStdString(kolo::remote::remoteErrorBody("Remote requests are limited to the local network")));
      continue;
    }
    if (pending_->size() >= limits_.maxConnections) {
      writer(socket, 503, "application/json", remoteBusyBody());
      continue;
    }
    pending_->insert(socket, Pending{{}, kolo::remote::RemoteRequestScan(limits_.maxRequestBytes, limits_.maxBodyBytes)});
    socket->setReadBufferSize(limits_.maxRequestBytes + 1);
    QObject::connect(socket, &QTcpSocket::readyRead, context,
                     [table = std::weak_ptr(pending_), socket, writer, handler] {
                       if (const auto pending = table.lock()) readRemoteRequestData(*pending, socket, writer, handler);
                     });
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, socket, &QTcpSocket::abort);
    timer->start(limits_.requestTimeoutMs);
  }
}

void RemotePendingRequests::readRemoteRequestData(Table& pending, QTcpSocket* socket, const ResponseWriter& writer,
                                                  const RequestHandler& handler) {
  const auto it = pending.find(socket);
  if (it == pending.end()) return;
  it->buffer += socket->readAll();
  const kolo::remote::RemoteBufferCheck check =
      it->scan.check(std::string_view(it->buffer.constData(), it->buffer.size()));
  if (check.failed) {
    pending.erase(it);
    writer(socket, check.status, "application/json", QByteArray::fromStdString(check.errorBody));
  } else if (check.complete) {
    const QByteArray request = std::move(it->buffer);
    pending.erase(it);
    handler(socket, request);
  }
}

}  // namespace kolo::qtquick
