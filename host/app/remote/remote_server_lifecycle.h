// Opening and closing the singer request server, with its status texts.
#pragma once

#include <QString>

class QTcpServer;

namespace kolo::qtquick {

struct RemoteQueueConfiguration {
  bool enabled = false;
  int port = 0;
  QString status;
};

struct RemoteQueueStart {
  bool listening = false;
  QString status;
  QString logLine;
};

// Leaves a server that already listens on the same address and port open.
RemoteQueueConfiguration configureRemoteQueueServer(QTcpServer* server, bool enabled, int port, int previousPort,
                                                    bool loopback);
// Closes and reopens the server.
RemoteQueueStart startRemoteQueueServer(QTcpServer* server, int port, bool loopback, int maxPendingConnections);
QString stopRemoteQueueServer(QTcpServer* server);

bool remoteQueueIsListening(bool running, const QTcpServer* server, const QString& status);
bool remoteQueueStartSettled(bool running, const QTcpServer* server, const QString& status);

}  // namespace kolo::qtquick
