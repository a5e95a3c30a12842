#include "updates/update_controller.h"

#include "json/json.h"
#include "updates/update_transaction.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::qtquick {
namespace {

using Value = kolo::json::Value;

const char* const kEnvironment[] = {"KOLO_UPDATE_MANIFEST_URL", "KOLO_UPDATE_TEST_ROOT", "KOLO_UPDATE_TEST_READY_ONLY",
                                    "KOLO_UPDATE_ACCESS_TOKEN", "KOLO_UPDATE_ACCESS_TOKEN_FILE"};

class UpdateControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    for (const char* name : kEnvironment) qunsetenv(name);
    QSettings().clear();
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
  }
  void TearDown() override {
    for (const char* name : kEnvironment) qunsetenv(name);
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  void writeRecord(const Value& record) {
    QFile file(updateTransactionPath(root_.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(record.dump()));
  }
  QString writeTokenFile(const QByteArray& bytes) {
    QFile file(root_.filePath("token"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return file.fileName();
  }

  QTemporaryDir root_;
};

Value pending(const std::string& target) {
  return Value{{"schemaVersion", 1},
               {"id", "6f1c2b9e-3f7a-4c55-9d0e-1a2b3c4d5e6f"},
               {"state", "handoff-pending"},
               {"installedVersion", "1.3.5"},
               {"targetVersion", target},
               {"sha256", std::string(64, 'e')},
               {"installer", {{"build", 18446744073709551615ULL}}}};
}

TEST_F(UpdateControllerTest, StartsFromTheStoredChoice) {
  {
    KoloUpdateController updates;
    EXPECT_FALSE(updates.enabled());
    EXPECT_EQ(updates.channel(), "stable");
    EXPECT_EQ(updates.status(), "Update checks are off");
    EXPECT_FALSE(updates.manualUpdateTest());
    EXPECT_EQ(updates.installationBlockReason(), "Native installation is not available in this build");
    updates.setEnabled(true);
    updates.setChannel("private");
  }
  EXPECT_EQ(QSettings().value("updates/enabled").toBool(), true);
  EXPECT_EQ(QSettings().value("updates/channel").toString(), "private");
  KoloUpdateController updates;
  EXPECT_TRUE(updates.enabled());
  EXPECT_EQ(updates.channel(), "private");
  EXPECT_EQ(updates.status(), "Ready to check for updates");
}

TEST_F(UpdateControllerTest, ManualUpdateTestForcesChecksOffOnThePrivateChannel) {
  QSettings().setValue("updates/enabled", true);
  qputenv("KOLO_UPDATE_TEST_READY_ONLY", "1");
  qputenv("KOLO_UPDATE_TEST_ROOT", root_.path().toUtf8());
  KoloUpdateController updates;
  EXPECT_TRUE(updates.manualUpdateTest());
  EXPECT_FALSE(updates.enabled());
  EXPECT_EQ(updates.channel(), "private");
  EXPECT_EQ(updates.installationBlockReason(),
            "This mock update is for readiness review only. Installation and restart are disabled.");
}

TEST_F(UpdateControllerTest, ChannelNames) {
  KoloUpdateController updates;
  QSignalSpy changed(&updates, &KoloUpdateController::changed);
  const struct {
    const char* text;
    const char* channel;
    int emitted;
  } cases[] = {{"  PRIVATE ", "private", 1}, {"private", "private", 0}, {"beta", "stable", 1}, {"stable", "stable", 0}};
  for (const auto& c : cases) {
    changed.clear();
    updates.setChannel(c.text);
    EXPECT_EQ(updates.channel(), c.channel) << c.text;
    EXPECT_EQ(changed.count(), c.emitted) << c.text;
  }
  updates.setChannel("private");
  EXPECT_EQ(updates.status(), "Ready to check the private channel");
}

TEST_F(UpdateControllerTest, AccessTokenSources) {
  KoloUpdateController updates;
  updates.setChannel("private");
  EXPECT_FALSE(updates.accessConfigured());
  updates.checkForUpdates();
  EXPECT_EQ(updates.status(), "Private channel access token required");
  EXPECT_FALSE(updates.busy()) << "no request without a token";

  struct Case {
    const char* name;
    QByteArray file;
    const char* token;
  };
  const Case cases[] = {
      {"trimmed", "  abc-123\n", "abc-123"},
      {"largest file", QByteArray(4095, 't') + "\n", ""},
      {"over 4 KiB", QByteArray(4097, 't'), ""},
      {"inner space", "abc 123", ""},
      {"control character", "abc\x01" "123", ""},
  };
  for (const Case& c : cases) {
    qputenv("KOLO_UPDATE_ACCESS_TOKEN_FILE", writeTokenFile(c.file).toUtf8());
    const QString expected = std::string(c.name) == "largest file" ? QString(4095, 't') : QString(c.token);
    EXPECT_EQ(updates.accessToken(), expected) << c.name;
  }
  qputenv("KOLO_UPDATE_ACCESS_TOKEN", " env-token ");
  EXPECT_EQ(updates.accessToken(), "env-token");
  updates.setSessionAccessToken("  session ");
  EXPECT_EQ(updates.accessToken(), "session");
  EXPECT_EQ(updates.status(), "Private access token loaded for this session");
  updates.setSessionAccessToken("   ");
  EXPECT_EQ(updates.status(), "Private access token cleared");
  EXPECT_EQ(updates.accessToken(), "env-token");
}

TEST_F(UpdateControllerTest, FeedMustBePlainHttps) {
  KoloUpdateController updates;
  EXPECT_EQ(updates.manifestUrl().scheme(), "https");
  EXPECT_TRUE(updates.manifestUrl().path().endsWith("/updates/stable/kolo-update.json"));
  for (const char* url : {"http://127.0.0.1/kolo-update.json", "https://user:pw@127.0.0.1/kolo-update.json",
                          "https:///kolo-update.json"}) {
    qputenv("KOLO_UPDATE_MANIFEST_URL", url);
    updates.checkForUpdates();
    EXPECT_EQ(updates.status(), "Update feed must use HTTPS without embedded credentials") << url;
    EXPECT_FALSE(updates.busy()) << url;
  }
}

TEST_F(UpdateControllerTest, ApprovalOnlyReportsTheBlockReason) {
  KoloUpdateController updates;
  updates.approveInstallAndRestart("1.4.0");
  EXPECT_EQ(updates.status(), "Native installation is not available in this build");
  EXPECT_FALSE(updates.installReady());
  EXPECT_FALSE(updates.installing());
}

TEST_F(UpdateControllerTest, PendingHandOverOfThisVersionIsConfirmedOnce) {
  writeRecord(pending("1.3.6"));
  KoloUpdateController updates;
  EXPECT_TRUE(updates.startupConfirmationPending());
  EXPECT_EQ(updates.status(), "Update to 1.3.6 awaits healthy startup confirmation");
  EXPECT_EQ(updates.installationBlockReason(), "Wait for healthy startup confirmation before updating again");

  updates.confirmHealthyStartup();
  EXPECT_FALSE(updates.startupConfirmationPending());
  EXPECT_EQ(updates.status(), "Updated Kolo 1.3.6 started successfully; session recovery is available");
  Value record = readUpdateTransaction(root_.path());
  EXPECT_EQ(record["state"], "startup-confirmed");
  record.erase("updatedAt");
  Value expected = pending("1.3.6");
  expected["state"] = "startup-confirmed";
  EXPECT_EQ(record, expected);
  EXPECT_EQ(updates.installationBlockReason(), "Native installation is not available in this build");
}

TEST_F(UpdateControllerTest, RecordThatBlocksUpdating) {
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* status;
  };
  const Case cases[] = {
      {"another version", QByteArray::fromStdString(pending("1.3.7").dump()),
       "The earlier update to 1.3.7 did not complete. Preserve the saved session and repair the application before "
       "updating again."},
      {"invalid", "{\"schemaVersion\":1}", "The update transaction record is invalid; preserve it for repair"},
  };
  for (const Case& c : cases) {
    QFile file(updateTransactionPath(root_.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    KoloUpdateController updates;
    EXPECT_EQ(updates.status(), c.status) << c.name;
    EXPECT_EQ(updates.installationBlockReason(), c.status) << c.name;
    EXPECT_FALSE(updates.startupConfirmationPending()) << c.name;
    updates.confirmHealthyStartup();
    EXPECT_EQ(updates.status(), c.status) << c.name;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.bytes) << c.name << ": preserved";
    file.close();
  }
}

}  // namespace
}  // namespace kolo::qtquick
