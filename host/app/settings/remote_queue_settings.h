// The singer request server keys of the settings store.
#pragma once

#include <QJsonObject>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

// Ports below 1024 need root on Linux, so the request server starts on 8080
// when no port is stored.
inline constexpr int defaultRemoteQueuePort = 8080;

// Fields are named after the operator state members each one backs; the
// access preferences are those of the remote access object.
struct RemoteQueueSettings {
  bool remoteQueueEnabled = false;
  int remoteQueuePort = defaultRemoteQueuePort;
  QJsonObject remoteAccess;
};

RemoteQueueSettings readRemoteQueueSettings(const QSettings& store, const RemoteQueueSettings& current);
void writeRemoteQueueSettings(QSettings& store, const RemoteQueueSettings& settings);

// "Remote queue server configured for port %1" when enabled, else stopped.
QString remoteQueueStatusText(const RemoteQueueSettings& settings);

}  // namespace kolo::qtquick
