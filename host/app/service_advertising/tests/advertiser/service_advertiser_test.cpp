#include "service_advertising/dnssd_library.h"
#include "service_advertising/service_advertiser.h"

#include <QLibrary>
#include <QTest>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

const QString kUnavailable = QStringLiteral(
    "Bonjour discovery unavailable. Install Bonjour (Windows) or Avahi DNS-SD compatibility (Linux).");
const QString kConflict = QStringLiteral("Local name already in use. Choose a different name.");

// The fake library's test controls, from the same loaded copy the backend uses.
struct FakeDnsSd {
  QLibrary library{QStringLiteral(KOLO_FAKE_DNSSD)};
  void (*failNext)(int, int) = reinterpret_cast<void (*)(int, int)>(library.resolve("fake_dnssd_fail_next"));
  void (*replyRecord)(int, int) = reinterpret_cast<void (*)(int, int)>(library.resolve("fake_dnssd_reply_record"));
  void (*replyService)(int) = reinterpret_cast<void (*)(int)>(library.resolve("fake_dnssd_reply_service"));
  void (*failProcessing)(int) = reinterpret_cast<void (*)(int)>(library.resolve("fake_dnssd_fail_processing"));
  int (*liveRefs)() = reinterpret_cast<int (*)()>(library.resolve("fake_dnssd_live_refs"));
  const char* (*takeLog)() = reinterpret_cast<const char* (*)()>(library.resolve("fake_dnssd_take_log"));
};

struct Owner : AdvertiserOwner {
  QString name = QStringLiteral("kolo");
  int port = 80;
  QList<LanAddress> addresses{{3, QHostAddress(QStringLiteral("10.0.0.5"))}};
  QString url;
  QString status;
  int announcements = 0;

  QString localName() const override { return name; }
  int serverPort() const override { return port; }
  QList<LanAddress> currentLanAddresses() const override { return addresses; }
  void setAdvertisedState(const QString& u, const QString& s) override {
    url = u;
    status = s;
  }
  void announceChange() override { ++announcements; }
};

class ServiceAdvertiserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fake.takeLog) << qPrintable(fake.library.errorString());
    fake.takeLog();
  }
  void TearDown() override {
    advertiser.reset();
    EXPECT_EQ(fake.liveRefs(), 0) << "every reference is released";
  }
  void make(int timeoutMs = KoloServiceAdvertiser::kConfirmationTimeoutMs) {
    advertiser = std::make_unique<KoloServiceAdvertiser>(
        owner, std::make_unique<DnsSdLibraryBackend>(QStringLiteral(KOLO_FAKE_DNSSD)), timeoutMs);
  }
  bool waitForStatus(const QString& status) {
    return QTest::qWaitFor([&] { return owner.status == status; }, 5000);
  }

  FakeDnsSd fake;
  Owner owner;
  std::unique_ptr<KoloServiceAdvertiser> advertiser;
};

TEST_F(ServiceAdvertiserTest, AdvertisesOnlyAfterEveryRecordAndTheServiceAreConfirmed) {
  owner.port = 8080;
  owner.addresses.append({7, QHostAddress(QStringLiteral("192.168.1.20"))});
  make();
  advertiser->start();
  EXPECT_EQ(owner.status, QStringLiteral("Checking and advertising kolo.local\u2026"));
  EXPECT_EQ(QString::fromUtf8(fake.takeLog()),
            QStringLiteral("record flags=32 if=3 name=kolo.local. type=1 class=1 data=10.0.0.5 ttl=120\n"
                           "record flags=32 if=7 name=kolo.local. type=1 class=1 data=192.168.1.20 ttl=120\n"
                           "service flags=0 if=0 name=Kolo \u2014 kolo type=_http._tcp domain=local. "
                           "host=kolo.local. port=8080 txt=\x06path=/\n"));
  EXPECT_EQ(advertiser->addressKey(), QStringLiteral("3:10.0.0.5,7:192.168.1.20"));

  // Service first, records after: the order of replies does not matter.
  fake.replyService(0);
  fake.replyRecord(1, 0);
  QTest::qWait(50);
  EXPECT_TRUE(owner.url.isEmpty()) << "one record is still unconfirmed";
  fake.replyRecord(0, 0);
  ASSERT_TRUE(waitForStatus(QStringLiteral("Advertising http://kolo.local:8080/")));
  EXPECT_EQ(owner.url, QStringLiteral("http://kolo.local:8080/"));
}

TEST_F(ServiceAdvertiserTest, OnlyTheFirstFailureOfAnAttemptIsShownAndTheAttemptIsReleased) {
  make();
  advertiser->start();
  fake.replyRecord(0, -65548);
  fake.replyService(-65537);
  ASSERT_TRUE(waitForStatus(kConflict));
  QTest::qWait(50);
  EXPECT_EQ(owner.status, kConflict);
  EXPECT_TRUE(owner.url.isEmpty());
  EXPECT_EQ(fake.liveRefs(), 0) << "released on the turn after the failure";
}

TEST_F(ServiceAdvertiserTest, CallFailuresMapToTheirTexts) {
  struct Case {
    int call;
    int code;
    QString status;
  };
  const QList<Case> cases{
      {0, -65537, QStringLiteral("Local advertising failed (-65537). Disable advertising to share an IP address.")},
      {1, -65570, QStringLiteral("Local-network permission denied. Allow Kolo in system privacy settings, then "
                                 "restart Remote.")},
      {2, -65571, QStringLiteral("Local-network permission denied. Allow Kolo in system privacy settings, then "
                                 "restart Remote.")},
      {2, -65548, kConflict},
  };
  make();
  for (const Case& c : cases) {
    fake.failNext(c.call, c.code);
    advertiser->start();
    EXPECT_EQ(owner.status, c.status) << c.call << " " << c.code;
    QTest::qWait(20);
    EXPECT_EQ(fake.liveRefs(), 0);
  }
}

TEST_F(ServiceAdvertiserTest, AProcessingFailureEndsTheAttempt) {
  make();
  advertiser->start();
  fake.failProcessing(-65563);
  ASSERT_TRUE(waitForStatus(
      QStringLiteral("Local advertising failed (-65563). Disable advertising to share an IP address.")));
}

TEST_F(ServiceAdvertiserTest, WithoutAnAddressItWaitsAndHoldsNothing) {
  owner.addresses.clear();
  make();
  advertiser->start();
  EXPECT_EQ(owner.status, QStringLiteral("Waiting for a local Wi-Fi or Ethernet address."));
  EXPECT_EQ(fake.liveRefs(), 0);
  EXPECT_TRUE(advertiser->addressKey().isEmpty());
}

TEST_F(ServiceAdvertiserTest, AMissingLibraryIsReportedAsUnavailable) {
  advertiser = std::make_unique<KoloServiceAdvertiser>(
      owner, std::make_unique<DnsSdLibraryBackend>(QStringLiteral("kolo-no-such-dnssd")));
  advertiser->start();
  EXPECT_EQ(owner.status, kUnavailable);
  EXPECT_TRUE(owner.url.isEmpty());
}

TEST_F(ServiceAdvertiserTest, AnUnconfirmedAttemptTimesOutButAnEarlierAttemptsTimerDoesNothing) {
  const QString notConfirmed = QStringLiteral(
      "Local advertising was not confirmed. Check local-network permission, then restart Remote or toggle "
      "advertising to retry.");
  make(1000);
  advertiser->start();
  QTest::qWait(500);
  advertiser->stop();
  advertiser->start();  // its own timer fires 500 ms after the first one would have
  fake.replyRecord(0, 0);
  QTest::qWait(700);
  EXPECT_EQ(owner.status, QStringLiteral("Checking and advertising kolo.local\u2026"))
      << "the first attempt's timer must not end the second";
  ASSERT_TRUE(waitForStatus(notConfirmed));
  EXPECT_EQ(fake.liveRefs(), 0);
}

}  // namespace
}  // namespace kolo::qtquick
