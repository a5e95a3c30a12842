// Which peers may reach the singer request server: operator routes answer
// loopback only, and a server bound to every interface answers the local
// network only.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>

namespace kolo::qtquick {

using NetworkPrefix = QPair<QHostAddress, int>;

// 127.0.0.0/8, ::1 and ::ffff:127.0.0.0/104.
bool isLoopbackPeer(const QHostAddress& address);

// Loopback, link-local, private (10/8, 172.16/12, 192.168/16, fc00::/7) or
// inside one of `onLinkPrefixes`.
bool isLocalNetworkPeer(const QHostAddress& address, const QList<NetworkPrefix>& onLinkPrefixes);

// The prefixes of the addresses of every interface that is up.
QList<NetworkPrefix> onLinkPrefixes();

}  // namespace kolo::qtquick
