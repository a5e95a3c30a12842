#include "remote/peer_address.h"

#include <QNetworkInterface>

namespace kolo::qtquick {
namespace {

// An IPv4-mapped IPv6 address is judged as the IPv4 address it carries.
QHostAddress plain(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  return isV4 ? QHostAddress(v4) : address;
}

bool inAny(const QHostAddress& address, std::initializer_list<const char*> subnets) {
  for (const char* subnet : subnets) {
    if (address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(subnet)))) return true;
  }
  return false;
}

}  // namespace

bool isLoopbackPeer(const QHostAddress& address) {
  const QHostAddress peer = plain(address);
  if (peer.protocol() == QAbstractSocket::IPv4Protocol) return (peer.toIPv4Address() >> 24) == 127;
  return peer == QHostAddress(QHostAddress::LocalHostIPv6);
}

bool isLocalNetworkPeer(const QHostAddress& address, const QList<NetworkPrefix>& prefixes) {
  const QHostAddress peer = plain(address);
  if (peer.isNull()) return false;
  if (isLoopbackPeer(peer) || peer.isLinkLocal()) return true;
  if (inAny(peer, {"10.0.0.0/8", "172.16.0.0/12", "192.168.0.0/16", "fc00::/7"})) return true;
  for (const NetworkPrefix& prefix : prefixes) {
    if (peer.isInSubnet(prefix)) return true;
  }
  return false;
}

QList<NetworkPrefix> onLinkPrefixes() {
  QList<NetworkPrefix> prefixes;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    if (!(interface.flags() & QNetworkInterface::IsUp)) continue;
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      if (entry.prefixLength() > 0) prefixes.append({entry.ip(), entry.prefixLength()});
    }
  }
  return prefixes;
}

}  // namespace kolo::qtquick
