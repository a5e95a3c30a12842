#include "service_advertising/lan_addresses.h"

#include <QFileInfo>

#include <algorithm>

namespace kolo::qtquick {

QList<LanAddress> selectLanAddresses(const QList<LanInterface>& interfaces) {
  using Flag = QNetworkInterface::InterfaceFlag;
  QList<LanAddress> out;
  for (const LanInterface& i : interfaces) {
    const bool usable = i.flags.testFlag(Flag::IsUp) && i.flags.testFlag(Flag::IsRunning) &&
                        !i.flags.testFlag(Flag::IsLoopBack) && i.flags.testFlag(Flag::CanMulticast);
    const bool kind = i.type == QNetworkInterface::Ethernet || i.type == QNetworkInterface::Wifi;
    if (!usable || !kind || !i.physical) continue;
    const auto found = std::find_if(i.addresses.begin(), i.addresses.end(), [](const QHostAddress& a) {
      return a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback();
    });
    if (found != i.addresses.end()) out.append({static_cast<quint32>(i.index), *found});
  }
  return out;
}

QList<LanAddress> lanAddresses() {
  QList<LanInterface> views;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    LanInterface view{i.index(), i.flags(), i.type(), {}, false};
    for (const QNetworkAddressEntry& entry : i.addressEntries()) view.addresses.append(entry.ip());
    // Qt reports bridges and veth pairs as Ethernet; only real devices have this link.
    view.physical = QFileInfo::exists(QStringLiteral("/sys/class/net/%1/device").arg(i.name()));
    views.append(view);
  }
  return selectLanAddresses(views);
}

QString lanAddressKey(const QList<LanAddress>& addresses) {
  QStringList parts;
  for (const LanAddress& a : addresses) parts.append(QStringLiteral("%1:%2").arg(a.interfaceIndex).arg(a.address.toString()));
  parts.sort();
  return parts.join(QLatin1Char(','));
}

QString remoteAccessUrl(const QString& host, int port) {
  return QStringLiteral("http://%1%2/").arg(host, port == 80 ? QString() : QStringLiteral(":%1").arg(port));
}

}  // namespace kolo::qtquick
