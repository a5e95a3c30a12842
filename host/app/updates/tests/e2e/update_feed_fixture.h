// A controller against the test feed: manifests signed with the build-time
// test keys, an artifact beside them, and an isolated test root.
#pragma once

#include "feed_signing.h"
#include "update_feed_server.h"
#include "updates/update_controller.h"

#include "json/json.h"
#include "testing/process_events.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::update_tests {

using Value = kolo::json::Value;
using kolo::qtquick::KoloUpdateController;

inline const char* const kEnvironment[] = {"KOLO_UPDATE_MANIFEST_URL", "KOLO_UPDATE_CA_FILE", "KOLO_UPDATE_TEST_ROOT",
                                           "KOLO_UPDATE_TEST_READY_ONLY", "KOLO_UPDATE_ACCESS_TOKEN",
                                           "KOLO_UPDATE_ACCESS_TOKEN_FILE", "KOLO_UI_SMOKE_DATA_ROOT"};

class UpdateFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ready());
    ASSERT_TRUE(root_.isValid());
    for (const char* name : kEnvironment) qunsetenv(name);
    QSettings().clear();  // the channel a test chose stays in the store
    qputenv("KOLO_UPDATE_CA_FILE", server_.caFile().toUtf8());
    qputenv("KOLO_UPDATE_TEST_ROOT", testRoot().toUtf8());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.filePath("data").toUtf8());
    qputenv("KOLO_UPDATE_MANIFEST_URL", server_.url(kManifestPath).toUtf8());
  }
  void TearDown() override {
    for (const char* name : kEnvironment) qunsetenv(name);
  }

  QString testRoot() const { return root_.filePath("test-root"); }

  static Value artifact(const QByteArray& bytes, const std::string& url) {
    return Value{{"platform", "linux"},
                 {"packageType", "kolo-test-numbers"},
                 {"fileName", "numbers.json"},
                 {"sizeBytes", bytes.size()},
                 {"sha256", QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString()},
                 {"url", url}};
  }
  Value payload(const std::string& channel, const QByteArray& artifactBytes) const {
    return Value{{"schemaVersion", 2},
                 {"product", "kolo"},
                 {"channel", channel},
                 {"version", "1.4.0"},
                 {"minimumCompatibleVersion", "1.0.0"},
                 {"expiresAt", "2099-01-01T00:00:00Z"},
                 {"artifacts", {artifact(artifactBytes, server_.url(kArtifactPath).toStdString())}}};
  }

  static QByteArray signedManifest(const Value& payload, const std::string& channel) {
    return signedTestManifest(payload, channel);
  }

  void publish(const std::string& channel, const QByteArray& artifactBytes) {
    server_.answer(kManifestPath, {200, signedManifest(payload(channel, artifactBytes), channel), {}, false});
    server_.answer(kArtifactPath, {200, artifactBytes, {}, false});
  }

  bool settle(KoloUpdateController& updates) {
    return kolo::testing::processEventsUntil([&] { return !updates.busy(); }, 20000);
  }
  QString checked(KoloUpdateController& updates) {
    updates.checkForUpdates();
    EXPECT_TRUE(settle(updates));
    return updates.status();
  }
  QString downloaded(KoloUpdateController& updates) {
    updates.downloadUpdate();
    EXPECT_TRUE(settle(updates));
    return updates.status();
  }

  static QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static inline const QString kManifestPath = QStringLiteral("/updates/kolo-update.json");
  static inline const QString kArtifactPath = QStringLiteral("/artifacts/numbers.json");

  UpdateFeedServer server_;
  QTemporaryDir root_;
};

}  // namespace kolo::update_tests
