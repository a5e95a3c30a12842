// The host's LAN addresses as phones on the venue network would reach it,
// and the singer page address built from a host and port.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QString>

namespace kolo::qtquick {

struct LanAddress {
  quint32 interfaceIndex = 0;
  QHostAddress address;
};

// What the address rule needs of one network interface.
struct LanInterface {
  int index = 0;
  QNetworkInterface::InterfaceFlags flags;
  QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
  QList<QHostAddress> addresses;
  // Backed by a device (not a bridge, veth or other virtual link).
  bool physical = false;
};

// Up, running, multicast, not loopback, Ethernet or Wi-Fi and physical; the
// first non-loopback IPv4 address of each such interface, in the given order.
QList<LanAddress> selectLanAddresses(const QList<LanInterface>& interfaces);

// The rule above over the host's interfaces.
QList<LanAddress> lanAddresses();

// "index:address" texts, sorted and joined with ","; empty for no address.
QString lanAddressKey(const QList<LanAddress>& addresses);

// "http://host/" with ":port" unless the port is 80.
QString remoteAccessUrl(const QString& host, int port);

}  // namespace kolo::qtquick
