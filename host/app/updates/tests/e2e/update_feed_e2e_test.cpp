#include "e2e/update_feed_fixture.h"

#include <QDir>
#include <QSignalSpy>

namespace kolo::update_tests {
namespace {

using kolo::qtquick::KoloUpdateController;

const QByteArray kNumbers = "[1000000, -1000000, 7]\n";

TEST_F(UpdateFeedTest, StableChannelInstallsTheNumericCanary) {
  publish("stable", kNumbers);
  KoloUpdateController updates;
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  EXPECT_TRUE(updates.updateAvailable());
  EXPECT_EQ(downloaded(updates), "Update system test passed. Numeric canary installed.");

  const QString installed = testRoot() + "/installed/update-test-numbers.json";
  EXPECT_EQ(updates.downloadedPath(), installed);
  EXPECT_EQ(readFile(installed), kNumbers);
  EXPECT_EQ(readFile(testRoot() + "/downloads/Kolo Updates/numbers.json"), kNumbers);
  const Value receipt = Value::parse(readFile(testRoot() + "/receipts/update-test-numbers.json").toStdString());
  EXPECT_EQ(receipt["version"], "1.4.0");
  EXPECT_EQ(receipt["numberCount"], 3);
  EXPECT_EQ(receipt["installedPath"], installed.toStdString());
  EXPECT_EQ(receipt["sha256"], QCryptographicHash::hash(kNumbers, QCryptographicHash::Sha256).toHex().toStdString());
  EXPECT_DOUBLE_EQ(updates.downloadProgress(), 1.0);

  ASSERT_EQ(server_.requestHeads.size(), 2);
  for (const QByteArray& head : server_.requestHeads) {
    EXPECT_TRUE(head.contains("User-Agent: Kolo/1.3.6")) << head.toStdString();
    EXPECT_FALSE(head.contains("Authorization")) << "no token on the stable channel";
  }
}

TEST_F(UpdateFeedTest, PrivateChannelSendsTheTokenFromItsFile) {
  QFile token(root_.filePath("token"));
  ASSERT_TRUE(token.open(QIODevice::WriteOnly));
  token.write("  s3cret-token\n");
  token.close();
  qputenv("KOLO_UPDATE_ACCESS_TOKEN_FILE", token.fileName().toUtf8());
  publish("private", kNumbers);
  KoloUpdateController updates;
  updates.setChannel("private");
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  EXPECT_EQ(downloaded(updates), "Update system test passed. Numeric canary installed.");
  ASSERT_EQ(server_.requestHeads.size(), 2);
  for (const QByteArray& head : server_.requestHeads)
    EXPECT_TRUE(head.contains("Authorization: Bearer s3cret-token")) << head.toStdString();
}

TEST_F(UpdateFeedTest, ReadinessOnlyTestStopsAfterTheVerifiedDownload) {
  qputenv("KOLO_UPDATE_TEST_READY_ONLY", "1");
  qputenv("KOLO_UPDATE_ACCESS_TOKEN", "tok");
  publish("private", kNumbers);
  KoloUpdateController updates;
  EXPECT_TRUE(updates.manualUpdateTest());
  EXPECT_FALSE(updates.enabled());
  EXPECT_EQ(updates.channel(), "private");
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  EXPECT_EQ(downloaded(updates), "Mock update ready. Installation and restart are disabled.");
  EXPECT_TRUE(QDir(testRoot() + "/installed").isEmpty());
  EXPECT_EQ(updates.installationBlockReason(),
            "This mock update is for readiness review only. Installation and restart are disabled.");
  EXPECT_FALSE(updates.installReady());
}

TEST_F(UpdateFeedTest, TamperedPayloadOrArtifactIsRefused) {
  Value tampered = payload("stable", kNumbers);
  QByteArray body = signedManifest(tampered, "stable");
  Value envelope = Value::parse(body.toStdString());
  std::string signedText = envelope["signedPayload"];
  signedText[20] = signedText[20] == 'A' ? 'B' : 'A';
  envelope["signedPayload"] = signedText;
  server_.answer(kManifestPath, {200, QByteArray::fromStdString(envelope.dump()), {}, false});
  KoloUpdateController updates;
  EXPECT_EQ(checked(updates), "Update signature verification failed");
  EXPECT_FALSE(updates.updateAvailable());

  publish("stable", kNumbers);
  server_.answer(kArtifactPath, {200, "[1000000, -1000000, 8]\n", {}, false});
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  EXPECT_EQ(downloaded(updates), "Update download failed verification");
  EXPECT_TRUE(updates.downloadedPath().isEmpty());
  EXPECT_FALSE(QFile::exists(testRoot() + "/downloads/Kolo Updates/numbers.json"));
  EXPECT_TRUE(QDir(testRoot() + "/installed").isEmpty());
}

TEST_F(UpdateFeedTest, DownloadKeepsAnEarlierFileOnEveryFailure) {
  struct Case {
    const char* name;
    QByteArray served;
    QStringList statuses;  // any of these
  };
  const QString failed = "Update download failed verification";
  const Case cases[] = {
      {"one byte more", kNumbers + " ", {failed, "Update download failed: Operation canceled"}},
      {"one byte less", kNumbers.left(kNumbers.size() - 1), {failed}},
  };
  const QString target = testRoot() + "/downloads/Kolo Updates/numbers.json";
  for (const Case& c : cases) {
    publish("stable", kNumbers);
    QDir().mkpath(QFileInfo(target).path());
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    earlier.write("earlier");
    earlier.close();
    server_.answer(kArtifactPath, {200, c.served, {}, false});
    KoloUpdateController updates;
    EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available") << c.name;
    EXPECT_TRUE(c.statuses.contains(downloaded(updates))) << c.name << ": " << updates.status().toStdString();
    EXPECT_EQ(readFile(target), "earlier") << c.name;
  }
}

TEST_F(UpdateFeedTest, UpperCaseDigestAndMissingFileName) {
  Value manifest = payload("stable", kNumbers);
  Value& artifact = manifest["artifacts"][0];
  artifact["sha256"] = QString::fromStdString(artifact["sha256"].get<std::string>()).toUpper().toStdString();
  artifact.erase("fileName");
  artifact["url"] = server_.url("/artifacts/").toStdString();
  server_.answer(kManifestPath, {200, signedManifest(manifest, "stable"), {}, false});
  server_.answer("/artifacts/", {200, kNumbers, {}, false});
  KoloUpdateController updates;
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  EXPECT_EQ(downloaded(updates), "Update system test passed. Numeric canary installed.");
  EXPECT_EQ(readFile(testRoot() + "/downloads/Kolo Updates/kolo-update.bin"), kNumbers);
}

TEST_F(UpdateFeedTest, NetworkFailuresEndTheCheck) {
  struct Case {
    const char* name;
    FeedAnswer answer;
    bool privateChannel;
    const char* status;
  };
  const Case cases[] = {
      {"404 on private", {404, "no", {}, false}, true, "The private update feed is not available yet. Try again later."},
      {"401", {401, "no", {}, false}, true, "Update check failed: private access was denied"},
      {"body over 512 KiB", {200, QByteArray(524289, ' '), {}, false}, false, "Update check failed: Operation canceled"},
      {"stalled", {200, "", {}, true}, false, ""},
  };
  qputenv("KOLO_UPDATE_ACCESS_TOKEN", "tok");
  for (const Case& c : cases) {
    server_.answer(kManifestPath, c.answer);
    KoloUpdateController updates;
    updates.setTransferTimeout(500);
    if (c.privateChannel) updates.setChannel("private");
    const QString status = checked(updates);
    if (*c.status) EXPECT_EQ(status, c.status) << c.name;
    else EXPECT_TRUE(status.startsWith("Update check failed: ")) << c.name << ": " << status.toStdString();
    EXPECT_FALSE(updates.updateAvailable()) << c.name;
  }
}

TEST_F(UpdateFeedTest, RedirectsStayOnTheFeedsOrigin) {
  // The other port serves a valid manifest: only a refused redirect fails.
  UpdateFeedServer other;
  ASSERT_TRUE(other.ready());
  QFile both(root_.filePath("both.pem"));
  ASSERT_TRUE(both.open(QIODevice::WriteOnly));
  both.write(readFile(server_.caFile()) + readFile(other.caFile()));
  both.close();
  qputenv("KOLO_UPDATE_CA_FILE", both.fileName().toUtf8());
  publish("stable", kNumbers);
  const QByteArray manifest = signedManifest(payload("stable", kNumbers), "stable");
  other.answer(kManifestPath, {200, manifest, {}, false});
  server_.answer("/moved", {200, manifest, {}, false});

  server_.answer(kManifestPath, {302, "", "Location: " + server_.url("/moved").toUtf8() + "\r\n", false});
  KoloUpdateController updates;
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  server_.answer(kManifestPath, {302, "", "Location: " + other.url(kManifestPath).toUtf8() + "\r\n", false});
  EXPECT_TRUE(checked(updates).startsWith("Update check failed: ")) << updates.status().toStdString();
  EXPECT_TRUE(other.requestHeads.isEmpty());
}

TEST_F(UpdateFeedTest, UntrustedCertificateFailsTheCheck) {
  qunsetenv("KOLO_UPDATE_CA_FILE");
  publish("stable", kNumbers);
  KoloUpdateController updates;
  EXPECT_TRUE(checked(updates).startsWith("Update check failed: ")) << updates.status().toStdString();
}

TEST_F(UpdateFeedTest, ChangingTheChannelDuringACheckLeavesNoOffer) {
  server_.answer(kManifestPath, {200, "", {}, true});
  KoloUpdateController updates;
  updates.checkForUpdates();
  ASSERT_TRUE(updates.busy());
  updates.setChannel("private");
  EXPECT_FALSE(updates.busy());
  EXPECT_EQ(updates.status(), "Ready to check the private channel");
  EXPECT_TRUE(updates.availableVersion().isEmpty());
}

TEST_F(UpdateFeedTest, NothingStartsWhileADownloadRuns) {
  publish("stable", kNumbers);
  KoloUpdateController updates;
  EXPECT_EQ(checked(updates), "Kolo 1.4.0 is available");
  server_.answer(kArtifactPath, {200, "", {}, true});
  updates.downloadUpdate();
  ASSERT_EQ(updates.status(), "Downloading Kolo 1.4.0");
  QSignalSpy changed(&updates, &KoloUpdateController::changed);
  updates.checkForUpdates();
  updates.downloadUpdate();
  EXPECT_EQ(updates.status(), "Downloading Kolo 1.4.0");
  EXPECT_EQ(changed.count(), 0);
}

}  // namespace
}  // namespace kolo::update_tests
