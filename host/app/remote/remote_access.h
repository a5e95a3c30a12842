// Service advertising, LAN address and QR card preferences of the singer
// request server. Stand-in: the signals, the server-state notices and the
// loopback decision the operator state uses; advertising comes with remote
// access.
#pragma once

#include <QObject>

namespace kolo::qtquick {

class KoloRemoteAccess : public QObject {
  Q_OBJECT

 public:
  explicit KoloRemoteAccess(QObject* parent = nullptr);

  // Re-evaluates the advertisement and the QR card for the server's state.
  void setServerState(bool running, int port, bool loopbackOnly);
  void serverStopped() { serverRunning_ = false; }
  bool serverRunning() const { return serverRunning_; }
  int serverPort() const { return serverPort_; }

  // Loopback only when KOLO_REMOTE_LOOPBACK is set at all, or when LAN
  // access is off and KOLO_REMOTE_LAN is not set.
  bool remoteNetworkModeFromEnvironment() const;
  bool lanEnabled() const { return lanEnabled_; }

 signals:
  void preferencesChanged();
  void policyChanged();

 private:
  bool serverRunning_ = false;
  int serverPort_ = 0;
  bool loopbackOnly_ = true;
  bool lanEnabled_ = false;
};

}  // namespace kolo::qtquick
