#include "settings/update_settings.h"

#include "settings/setting_if_changed.h"

namespace kolo::qtquick {
namespace {

const QString enabledKey = QStringLiteral("updates/enabled");
const QString channelKey = QStringLiteral("updates/channel");

}  // namespace

UpdateSettings readUpdateSettings(const QSettings& store) {
  UpdateSettings read;
  read.enabled = store.value(enabledKey, false).toBool();
  const QString channel = store.value(channelKey, QStringLiteral("stable")).toString().toLower();
  read.channel = channel == QLatin1String("private") ? channel : QStringLiteral("stable");
  return read;
}

void writeUpdateSettings(QSettings& store, const UpdateSettings& settings) {
  setSettingIfChanged(store, enabledKey, settings.enabled);
  setSettingIfChanged(store, channelKey, settings.channel);
}

}  // namespace kolo::qtquick
