#pragma once
// One fresh stub per test, an isolated work folder, and a driver identity
// that starts unenrolled.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "vault_run.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kolo::vault::testing {

inline constexpr char kRequestFailed[] = "Vault request failed (check account, connection and device)";

class VaultService : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stub.listening());
    QFile::remove(driverDeviceFile());
    QFile token(tokenFile());
    ASSERT_TRUE(token.open(QIODevice::WriteOnly));
    token.write("tok-1\n");
  }
  QString path(const QString& name) const { return work.filePath(name); }
  QString tokenFile() const { return path("account.token"); }

  VaultRun run(QJsonObject request, bool sonmill = false) {
    if (!request.contains("tokenFile")) request.insert("tokenFile", tokenFile());
    return runDriver(stub, {"--session-vault", writeRequest(path("request.json"), request)}, sonmill);
  }
  static QString errorLine(const VaultRun& run) { return QString::fromUtf8(run.err).chopped(run.err.endsWith('\n') ? 1 : 0); }
  // Enrols the driver as the download device and returns its identity.
  QJsonObject enroll() {
    const VaultRun result = run({{"action", "register"}, {"recipientFile", path("recipient.json")}}, true);
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return readJsonFile(driverDeviceFile());
  }

  VaultStub stub;
  QTemporaryDir work;
};

}  // namespace kolo::vault::testing
