// Singer request server and local control entry points the frame wires.
// Stand-ins until remote access lands: connections are refused by closing them.
#include "operator_state/operator_state.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace kolo::qtquick {

void KoloQtQuickOperatorState::startRemoteQueue() {}

void KoloQtQuickOperatorState::handleRemoteConnection() {
  while (QTcpSocket* socket = remoteServer_->nextPendingConnection()) {
    socket->disconnectFromHost();
    socket->deleteLater();
  }
}

void KoloQtQuickOperatorState::handleLocalControlConnection() {
  while (QLocalSocket* socket = localControlServer_->nextPendingConnection()) {
    socket->disconnectFromServer();
    socket->deleteLater();
  }
}

void KoloQtQuickOperatorState::startLocalControl() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  localControlServer_->setSocketOptions(QLocalServer::UserAccessOption);
  localControlServer_->listen(QDir(folder).filePath(QStringLiteral("kolo-local-control")));
}

void KoloQtQuickOperatorState::logNetworkRequest(QTcpSocket* socket, int status, const QByteArray& contentType,
                                                 qint64 bodyBytes) {
  pendingRequestLog_.append({{QStringLiteral("address"), socket->peerAddress().toString()},
                             {QStringLiteral("status"), status},
                             {QStringLiteral("contentType"), QString::fromUtf8(contentType)},
                             {QStringLiteral("bytes"), bodyBytes}});
}

void KoloQtQuickOperatorState::writeNetworkRequestLog() {}

}  // namespace kolo::qtquick
