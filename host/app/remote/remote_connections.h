// Connections of the singer request server that are still sending their
// request: at most 64 at once, each with its buffer, and each aborted 30 s
// after acceptance whatever its state.
#pragma once

#include "request_server/request_buffer_check.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>

#include <functional>
#include <memory>

class QObject;
class QTcpServer;
class QTcpSocket;

namespace kolo::qtquick {

class RemotePendingRequests {
 public:
  using ResponseWriter =
      std::function<void(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body)>;
  using RequestHandler = std::function<void(QTcpSocket* socket, const QByteArray& request)>;

  explicit RemotePendingRequests(kolo::remote::RemoteServerLimits limits) : limits_(limits) {}

  // Takes every connection the server has ready. A peer that `peerAllowed`
  // refuses gets 403; over the limit, 503 busy. `forget` runs when a socket
  // is destroyed, so nothing keyed by its address outlives it. `context`
  // must outlive the sockets' signals (the owner of the server).
  void acceptRemoteConnection(QTcpServer* server, QObject* context, const ResponseWriter& writer,
                              const RequestHandler& handler,
                              const std::function<bool(const QHostAddress&)>& peerAllowed,
                              const std::function<void(QTcpSocket*)>& forget);

  qsizetype size() const { return pending_->size(); }
  void clear() { pending_->clear(); }

 private:
  struct Pending {
    QByteArray buffer;
    kolo::remote::RemoteRequestScan scan;
  };
  using Table = QHash<QTcpSocket*, Pending>;

  static void readRemoteRequestData(Table& pending, QTcpSocket* socket, const ResponseWriter& writer,
                                    const RequestHandler& handler);

  kolo::remote::RemoteServerLimits limits_;
  // Shared with the sockets' handlers, which may outlive this table's owner.
  std::shared_ptr<Table> pending_ = std::make_shared<Table>();
};

// The 64-byte body of the busy reply, keys in the order status, message.
QByteArray remoteBusyBody();

}  // namespace kolo::qtquick
