#include "remote/remote_server_lifecycle.h"

#include <QHostAddress>
#include <QTcpServer>

namespace kolo::qtquick {
namespace {

QHostAddress listeningAddress(bool loopback) {
  return QHostAddress(loopback ? QHostAddress::LocalHost : QHostAddress::Any);
}

QString where(bool loopback) { return loopback ? QStringLiteral(" on loopback") : QString(); }

QString configuredText(int port) { return QStringLiteral("Remote queue server configured for port %1").arg(port); }

}  // namespace

RemoteQueueConfiguration configureRemoteQueueServer(QTcpServer* server, bool enabled, int port, int previousPort,
                                                    bool loopback) {
  const QHostAddress address = listeningAddress(loopback);
  const bool listening = server && server->isListening();
  const bool moved = listening && enabled && (port != previousPort || server->serverAddress() != address);
  if (server && (moved || !enabled)) server->close();
  RemoteQueueConfiguration result{enabled, port,
                                  enabled ? configuredText(port) : QStringLiteral("Remote queue server stopped")};
  if (enabled && server && !server->isListening()) {
    if (server->listen(address, static_cast<quint16>(port))) {
      result.status = QStringLiteral("Remote queue listening%1 on port %2").arg(where(loopback)).arg(port);
    } else {
      result.enabled = false;
      result.status = QStringLiteral("Remote queue failed: %1").arg(server->errorString());
    }
  }
  return result;
}

RemoteQueueStart startRemoteQueueServer(QTcpServer* server, int port, bool loopback, int maxPendingConnections) {
  if (!server) return {};
  server->close();
  server->setMaxPendingConnections(maxPendingConnections);
  if (server->listen(listeningAddress(loopback), static_cast<quint16>(port))) {
    return {true, QStringLiteral("Remote queue server listening%1 on port %2").arg(where(loopback)).arg(port),
            QStringLiteral("Server started on port %1").arg(port)};
  }
  return {false, QStringLiteral("Remote queue server failed: %1").arg(server->errorString()),
          QStringLiteral("Server start failed on port %1").arg(port)};
}

QString stopRemoteQueueServer(QTcpServer* server) {
  if (server) server->close();
  return QStringLiteral("Remote queue server stopped");
}

bool remoteQueueIsListening(bool running, const QTcpServer* server, const QString& status) {
  return running && server && server->isListening() && status.contains(QLatin1String("listening"));
}

bool remoteQueueStartSettled(bool running, const QTcpServer* server, const QString& status) {
  return (running && server && server->isListening()) || (!running && status.contains(QLatin1String("failed")));
}

}  // namespace kolo::qtquick
