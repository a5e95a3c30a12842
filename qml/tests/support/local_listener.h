// A TCP listener on 127.0.0.1 that counts the connections it receives, so a
// test can tell that text on screen made the program fetch nothing.
#pragma once

#include <QObject>
#include <QTcpServer>

namespace kolo::qmltest {

class LocalListener : public QObject {
  Q_OBJECT
  Q_PROPERTY(int port READ port CONSTANT)
  Q_PROPERTY(int connections READ connections NOTIFY connectionsChanged)

 public:
  explicit LocalListener(QObject* parent = nullptr);

  int port() const { return static_cast<int>(server_.serverPort()); }
  int connections() const { return connections_; }

 signals:
  void connectionsChanged();

 private:
  QTcpServer server_;
  int connections_ = 0;
};

}  // namespace kolo::qmltest
