#include "remote/remote_access.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloRemoteAccess::KoloRemoteAccess(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloRemoteAccess"));
}

void KoloRemoteAccess::setServerState(bool running, int port, bool lanEnabled) {
  serverRunning_ = running;
  serverPort_ = port;
  lanEnabled_ = lanEnabled;
}

}  // namespace kolo::qtquick
