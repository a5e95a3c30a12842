#include "remote/remote_access.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloRemoteAccess::KoloRemoteAccess(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloRemoteAccess"));
}

void KoloRemoteAccess::setServerState(bool running, int port, bool loopbackOnly) {
  serverRunning_ = running;
  serverPort_ = port;
  loopbackOnly_ = loopbackOnly;
}

bool KoloRemoteAccess::remoteNetworkModeFromEnvironment() const {
  if (qEnvironmentVariableIsSet("KOLO_REMOTE_LOOPBACK")) return true;
  return !lanEnabled_ && !qEnvironmentVariableIsSet("KOLO_REMOTE_LAN");
}

}  // namespace kolo::qtquick
