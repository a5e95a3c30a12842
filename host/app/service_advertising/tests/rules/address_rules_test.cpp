#include "service_advertising/lan_addresses.h"
#include "service_advertising/local_name.h"

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

using Flag = QNetworkInterface::InterfaceFlag;

TEST(LocalName, NormalisesOrRefuses) {
  const QList<std::pair<QString, QString>> cases{
      {QStringLiteral("  Kolo.LOCAL  "), QStringLiteral("kolo")},
      {QStringLiteral("a"), QStringLiteral("a")},
      {QStringLiteral("bar-2"), QStringLiteral("bar-2")},
      {QString(63, QLatin1Char('x')), QString(63, QLatin1Char('x'))},
      {QString(64, QLatin1Char('x')), {}},
      {QStringLiteral("two words"), {}},
      {QStringLiteral("-lead"), {}},
      {QStringLiteral("trail-"), {}},
      {QStringLiteral("bar.local.local"), {}},
      {QStringLiteral(".local"), {}},
      {QStringLiteral("caf\u00e9"), {}},
      {QString(), {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(normalizeLocalName(text), expected) << qPrintable(text);
}

TEST(LanAddresses, KeepsTheFirstIpv4OfEachUsablePhysicalInterface) {
  const QNetworkInterface::InterfaceFlags up = Flag::IsUp | Flag::IsRunning | Flag::CanMulticast;
  const QHostAddress v6(QStringLiteral("fe80::1"));
  const QHostAddress a(QStringLiteral("10.0.0.5")), b(QStringLiteral("10.0.0.6")), c(QStringLiteral("192.168.1.2"));
  const QList<LanInterface> interfaces{
      {1, up | Flag::IsLoopBack, QNetworkInterface::Loopback, {QHostAddress::LocalHost}, true},
      {2, up, QNetworkInterface::Ethernet, {QHostAddress(QStringLiteral("172.17.0.1"))}, false},  // a bridge
      {3, up, QNetworkInterface::Ethernet, {v6, a, b}, true},
      {4, Flag::IsUp | Flag::CanMulticast, QNetworkInterface::Wifi, {QHostAddress(QStringLiteral("10.1.1.1"))}, true},
      {5, up, QNetworkInterface::Virtual, {QHostAddress(QStringLiteral("10.2.2.2"))}, true},
      {6, up, QNetworkInterface::Wifi, {v6}, true},
      {7, Flag::IsUp | Flag::IsRunning, QNetworkInterface::Ethernet, {QHostAddress(QStringLiteral("10.3.3.3"))}, true},
      {8, up, QNetworkInterface::Wifi, {c}, true},
  };
  const QList<LanAddress> kept = selectLanAddresses(interfaces);
  ASSERT_EQ(kept.size(), 2);
  EXPECT_EQ(kept[0].interfaceIndex, 3u);
  EXPECT_EQ(kept[0].address, a);
  EXPECT_EQ(kept[1].interfaceIndex, 8u);
  EXPECT_EQ(lanAddressKey(kept), QStringLiteral("3:10.0.0.5,8:192.168.1.2"));
  EXPECT_EQ(lanAddressKey({{12, b}, {3, a}}), QStringLiteral("12:10.0.0.6,3:10.0.0.5")) << "sorted as text";
  EXPECT_EQ(lanAddressKey({}), QString());
}

TEST(RemoteAccessUrl, LeavesOutPort80) {
  EXPECT_EQ(remoteAccessUrl(QStringLiteral("10.0.0.5"), 80), QStringLiteral("http://10.0.0.5/"));
  EXPECT_EQ(remoteAccessUrl(QStringLiteral("kolo.local"), 8080), QStringLiteral("http://kolo.local:8080/"));
}

}  // namespace
}  // namespace kolo::qtquick
