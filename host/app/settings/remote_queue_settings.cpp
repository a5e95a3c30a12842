#include "settings/remote_queue_settings.h"

#include "settings/setting_if_changed.h"
#include "settings/settings_values.h"

#include <QJsonDocument>

namespace kolo::qtquick {
namespace {

const QString enabledKey = QStringLiteral("remote/enabled");
const QString portKey = QStringLiteral("remote/port");
const QString accessKey = QStringLiteral("remote/access");

}  // namespace

RemoteQueueSettings readRemoteQueueSettings(const QSettings& store, const RemoteQueueSettings& current) {
  RemoteQueueSettings read = current;
  read.remoteQueueEnabled = store.value(enabledKey, current.remoteQueueEnabled).toBool();
  read.remoteQueuePort = kolo_settings_clamp_remote_queue_port(store.value(portKey, current.remoteQueuePort).toInt());
  if (store.contains(accessKey)) read.remoteAccess = QJsonDocument::fromJson(store.value(accessKey).toByteArray()).object();
  return read;
}

void writeRemoteQueueSettings(QSettings& store, const RemoteQueueSettings& settings) {
  setSettingIfChanged(store, enabledKey, settings.remoteQueueEnabled);
  setSettingIfChanged(store, portKey, settings.remoteQueuePort);
  setSettingIfChanged(store, accessKey, QJsonDocument(settings.remoteAccess).toJson(QJsonDocument::Compact));
}

QString remoteQueueStatusText(const RemoteQueueSettings& settings) {
  return settings.remoteQueueEnabled
             ? QStringLiteral("Remote queue server configured for port %1").arg(settings.remoteQueuePort)
             : QStringLiteral("Remote queue server stopped");
}

}  // namespace kolo::qtquick
