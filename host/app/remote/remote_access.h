// Service advertising, LAN address and QR card preferences of the singer
// request server. Stand-in: the signals and the server-state notice the
// operator state uses; advertising comes with remote access.
#pragma once

#include <QObject>

namespace kolo::qtquick {

class KoloRemoteAccess : public QObject {
  Q_OBJECT

 public:
  explicit KoloRemoteAccess(QObject* parent = nullptr);

  // Re-evaluates the advertisement and the QR card for the server's state.
  void setServerState(bool running, int port, bool lanEnabled);
  bool serverRunning() const { return serverRunning_; }

 signals:
  void preferencesChanged();
  void policyChanged();

 private:
  bool serverRunning_ = false;
  int serverPort_ = 0;
  bool lanEnabled_ = false;
};

}  // namespace kolo::qtquick
