#include "remote/remote_access.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

const QString kBadName = QStringLiteral("Use 1\u201363 letters, digits or hyphens. The suffix is .local.");

// Confirms every registration as soon as the service is sent.
class ConfirmingDnsSd : public DnsSdBackend {
 public:
  explicit ConfirmingDnsSd(int* starts) : starts_(starts) {}
  bool available() const override { return true; }
  void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
  int createConnection() override {
    ++*starts_;
    records_ = 0;
    return 0;
  }
  int registerAddress(quint32, const QString&, const QHostAddress&) override {
    ++records_;
    return 0;
  }
  int registerService(const QString&, quint16) override {
    QTimer::singleShot(0, [h = handlers_, n = records_] {
      for (int i = 0; i < n; ++i) h.recordReply(0);
      h.serviceReply(0);
    });
    return 0;
  }
  void release() override {}

 private:
  int* starts_;
  int records_ = 0;
  Handlers handlers_;
};

class RemoteAccessTest : public ::testing::Test {
 protected:
  RemoteAccessTest()
      : access({[this] { return addresses; }, std::make_unique<ConfirmingDnsSd>(&advertiserStarts)}, nullptr) {}

  QList<LanAddress> addresses{{2, QHostAddress(QStringLiteral("10.0.0.5"))}};
  int advertiserStarts = 0;
  KoloRemoteAccess access;
};

TEST_F(RemoteAccessTest, NamesAreNormalisedOrRefusedWithoutChange) {
  QSignalSpy policy(&access, &KoloRemoteAccess::policyChanged);
  access.setName(QStringLiteral("  Bar.LOCAL "));
  EXPECT_EQ(access.name(), QStringLiteral("bar"));
  EXPECT_EQ(policy.count(), 1);
  for (const QString& bad : {QStringLiteral("a b"), QStringLiteral("-a"), QStringLiteral("a-"),
                             QStringLiteral("bar.local.local"), QString(64, QLatin1Char('a'))}) {
    access.setName(bad);
    EXPECT_EQ(access.name(), QStringLiteral("bar")) << qPrintable(bad);
    EXPECT_EQ(access.exportStatus(), kBadName);
  }
  access.setName(QStringLiteral("BAR"));
  EXPECT_EQ(policy.count(), 1) << "the same name after normalising is no change";
}

TEST_F(RemoteAccessTest, WritesClampAndAnnounceOnlyRealChanges) {
  QSignalSpy prefs(&access, &KoloRemoteAccess::preferencesChanged);
  QSignalSpy policy(&access, &KoloRemoteAccess::policyChanged);
  access.setLanEnabled(false);
  access.setAdvertise(true);
  access.setCorner(3);
  access.setSize(220);
  EXPECT_EQ(prefs.count(), 0) << "current values";
  access.setLanEnabled(true);
  EXPECT_EQ(policy.count(), 1);
  prefs.clear();
  access.setCorner(7);
  access.setSize(1000);
  access.setQrMode(-4);
  EXPECT_EQ(prefs.count(), 1) << "7 is 3 and -4 is 0: unchanged; 1000 is 480";
  EXPECT_EQ(access.size(), 480);
  access.setSize(10);
  EXPECT_EQ(access.size(), 128);
  access.setCorner(-1);
  EXPECT_EQ(access.corner(), 0);
  EXPECT_EQ(policy.count(), 1) << "placement is no server policy";

  prefs.clear();
  access.setPosition(-5, 20000);
  access.setPosition(-5, 20000);
  EXPECT_EQ(prefs.count(), 2) << "a drag commit always announces";
  EXPECT_EQ(std::pair(access.positionX(), access.positionY()), std::pair(0, 10000));
  EXPECT_TRUE(access.customPosition());
  access.setCorner(0);
  EXPECT_FALSE(access.customPosition()) << "choosing the current corner returns the card to it";
  EXPECT_EQ(prefs.count(), 3);
}

TEST_F(RemoteAccessTest, StoredPreferencesReadWithDefaultsAndAnnounceOnlyChanged) {
  QSignalSpy changed(&access, &KoloRemoteAccess::changed);
  QSignalSpy prefs(&access, &KoloRemoteAccess::preferencesChanged);
  QSignalSpy policy(&access, &KoloRemoteAccess::policyChanged);
  access.applyRemoteAccessPreferences(QJsonObject{{"lanEnabled", true}, {"advertise", "no"}, {"name", ""},
                                                  {"qrMode", 9}, {"corner", 1}, {"size", 12.5},
                                                  {"positionX", 300}, {"positionY", "300"},
                                                  {"customPosition", true}});
  const QJsonObject expected{{"lanEnabled", true}, {"advertise", true},     {"name", "kolo"},
                             {"qrMode", 2},        {"corner", 1},           {"size", 220},
                             {"positionX", 300},   {"positionY", 24},       {"customPosition", true}};
  EXPECT_EQ(access.remoteAccessPreferencesJson(), expected);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(prefs.count() + policy.count(), 0);

  access.applyRemoteAccessPreferences(QJsonObject{{"name", " Stage-2.local"}, {"size", 300.0}});
  EXPECT_EQ(access.name(), QStringLiteral("stage-2"));
  EXPECT_EQ(access.size(), 300);
  EXPECT_FALSE(access.lanEnabled()) << "a missing key is its default";
}

TEST_F(RemoteAccessTest, UrlAndStatusFollowTheServer) {
  const auto status = [this] { return std::pair(access.url(), access.status()); };
  access.setAdvertise(false);
  access.setServerState(false, 80, false);
  EXPECT_EQ(status(), std::pair(QString(), QStringLiteral("Start Remote requests to share a QR code.")));
  access.setServerState(true, 80, true);
  EXPECT_EQ(status(), std::pair(QString(), QStringLiteral("Enable local Wi-Fi access to share Remote requests.")));
  access.setServerState(true, 80, false);
  EXPECT_EQ(status(), std::pair(QStringLiteral("http://10.0.0.5/"), QStringLiteral("Remote available at http://10.0.0.5/")));
  access.setServerState(true, 8080, false);
  EXPECT_EQ(access.url(), QStringLiteral("http://10.0.0.5:8080/"));
  addresses.clear();
  access.refreshStatus();
  EXPECT_EQ(status(), std::pair(QString(), QStringLiteral("No local network address.")));
}

TEST_F(RemoteAccessTest, AdvertisingSharesTheLocalNameUntilTheServerStops) {
  access.setServerState(true, 8080, false);
  EXPECT_EQ(access.status(), QStringLiteral("Checking and advertising kolo.local\u2026"));
  EXPECT_TRUE(access.url().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !access.url().isEmpty(); }, 2000));
  EXPECT_EQ(access.url(), QStringLiteral("http://kolo.local:8080/"));
  EXPECT_EQ(access.status(), QStringLiteral("Advertising http://kolo.local:8080/"));
  access.serverStopped();
  EXPECT_EQ(access.url(), QString());
  EXPECT_EQ(access.status(), QStringLiteral("Start Remote requests to share a QR code."));
}

TEST_F(RemoteAccessTest, TheAddressWatchRestartsAdvertisingOnlyWhenTheAddressesChange) {
  addresses.clear();
  access.setServerState(true, 80, false);
  EXPECT_EQ(access.status(), QStringLiteral("Waiting for a local Wi-Fi or Ethernet address."));
  const int starts = advertiserStarts;
  QTimer* watch = access.findChild<QTimer*>();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->interval(), KoloRemoteAccess::kAddressWatchMs);
  QMetaObject::invokeMethod(watch, "timeout");
  EXPECT_EQ(advertiserStarts, starts) << "same (empty) key";
  addresses = {{4, QHostAddress(QStringLiteral("192.168.0.9"))}};
  QMetaObject::invokeMethod(watch, "timeout");
  EXPECT_EQ(advertiserStarts, starts + 1);
  EXPECT_EQ(access.status(), QStringLiteral("Checking and advertising kolo.local\u2026"));
}

TEST(RemoteNetworkMode, EnvironmentOverridesTheLanSetting) {
  struct Case {
    bool lan;
    const char* set;
    bool loopback;
  };
  for (const Case& c : {Case{true, "KOLO_REMOTE_LOOPBACK", true}, Case{false, "KOLO_REMOTE_LAN", false},
                        Case{false, nullptr, true}, Case{true, nullptr, false}}) {
    KoloRemoteAccess access;
    access.setLanEnabled(c.lan);
    if (c.set) qputenv(c.set, "");
    EXPECT_EQ(access.remoteNetworkModeFromEnvironment(), c.loopback) << (c.set ? c.set : "none") << c.lan;
    if (c.set) qunsetenv(c.set);
  }
}

TEST_F(RemoteAccessTest, SavingWithoutAnAddressIsRefused) {
  QSignalSpy exported(&access, &KoloRemoteAccess::exportStatusChanged);
  EXPECT_FALSE(access.saveQr(QUrl::fromLocalFile(QStringLiteral("/nonexistent/qr.png"))));
  EXPECT_EQ(access.exportStatus(), QStringLiteral("Start local Remote requests before saving a QR code."));
  EXPECT_EQ(exported.count(), 1);
  QSignalSpy printers(&access, &KoloRemoteAccess::printersChanged);
  access.refreshPrinters();
  access.refreshPrinters();
  EXPECT_LE(printers.count(), 1);
}

}  // namespace
}  // namespace kolo::qtquick
