#include "local_listener.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtQml/qqml.h>

namespace kolo::qmltest {

LocalListener::LocalListener(QObject* parent) : QObject(parent) {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      ++connections_;
      socket->close();
      socket->deleteLater();
    }
    emit connectionsChanged();
  });
}

}  // namespace kolo::qmltest

namespace {

void registerLocalListener() {
  qmlRegisterType<kolo::qmltest::LocalListener>("KoloListenerSupport", 1, 0, "LocalListener");
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLocalListener)
