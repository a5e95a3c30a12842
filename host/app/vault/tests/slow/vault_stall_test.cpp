// A service that accepts a request and never answers ends the run after the
// transfer timeout, with the one transport message.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "vault_run.h"

namespace kolo::vault::testing {
namespace {

TEST(VaultStall, ASilentServiceEndsTheRunAfterThirtySeconds) {
  VaultStub stub;
  ASSERT_TRUE(stub.listening());
  stub.script = [](const VaultStub::Request&, VaultStub::Response& response) {
    response.stall = true;
    return true;
  };
  QTemporaryDir work;
  const QString request = writeRequest(work.filePath("request.json"), {{"action", "sign-in"}, {"email", "dj@example.com"}});
  QElapsedTimer clock;
  clock.start();
  const VaultRun result = runDriver(stub, {"--session-vault", request}, false);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "Vault request failed (check account, connection and device)\n");
  EXPECT_TRUE(result.out.isEmpty());
  EXPECT_GE(clock.elapsed(), 29000);
}

}  // namespace
}  // namespace kolo::vault::testing
