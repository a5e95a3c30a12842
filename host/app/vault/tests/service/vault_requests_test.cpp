// Sign-in, enrolment and the signed device requests against the stub.
#include <sys/stat.h>

#include "vault_service_fixture.h"

namespace kolo::vault::testing {
namespace {

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 0777;
}

TEST_F(VaultService, SignInUsesTheAccountRoutesAndSavesAPrivateToken) {
  QFile::remove(tokenFile());
  VaultRun result = run({{"action", "sign-in"}, {"email", "dj@example.com"}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "Login code requested.\n");
  ASSERT_EQ(stub.log.size(), 1);
  EXPECT_EQ(stub.log[0].path, "/api/auth/magic-link");
  EXPECT_EQ(stub.log[0].bytes, R"({"email":"dj@example.com","route":"auth/magic-link"})");
  for (const QByteArray header : {"authorization", "x-kolo-time", "x-kolo-nonce", "x-kolo-signature"})
    EXPECT_FALSE(stub.log[0].headers.contains(header)) << header.constData();

  result = run({{"action", "sign-in"}, {"email", "dj@example.com"}, {"code", "654321"}});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(errorLine(result), kRequestFailed);
  EXPECT_TRUE(result.out.isEmpty());
  EXPECT_FALSE(QFile::exists(tokenFile()));

  result = run({{"action", "sign-in"}, {"email", "dj@example.com"}, {"code", VaultStub::kCode}});
  EXPECT_EQ(result.out, "Account authenticated; private token saved.\n");
  EXPECT_EQ(stub.log.last().path, "/api/auth/verify");
  QFile token(tokenFile());
  ASSERT_TRUE(token.open(QIODevice::ReadOnly));
  EXPECT_EQ(token.readAll(), "tok-1");
  EXPECT_EQ(modeOf(tokenFile()), 0600u);
}

TEST_F(VaultService, VenuesSendTheTrimmedTokenAndNoDevice) {
  const VaultRun result = run({{"action", "venues"}});
  ASSERT_EQ(result.exitCode, 0) << result.err.constData();
  const QJsonObject printed = QJsonDocument::fromJson(result.out).object();
  EXPECT_EQ(printed.value("venues").toArray().size(), 3);
  EXPECT_TRUE(result.out.startsWith("{\n    \"venues\""));
  EXPECT_EQ(stub.log[0].bytes, R"({"action":"venues"})");
  EXPECT_EQ(stub.log[0].headers.value("authorization"), "Bearer tok-1");
  EXPECT_FALSE(stub.log[0].headers.contains("x-kolo-signature"));
}

TEST_F(VaultService, EnrolmentSignsKeepsItsIdentityAndPinsTheRecipientFile) {
  const QJsonObject device = enroll();
  EXPECT_EQ(stub.registered.keys(), QStringList{device.value("id").toString()});
  EXPECT_EQ(QJsonObject(device).keys(), (QStringList{"boxKey", "boxSecret", "id", "signKey", "signSecret"}));
  EXPECT_EQ(modeOf(driverDeviceFile()), 0600u);
  const QByteArray expected = "{\n    \"boxKey\": \"" + device.value("boxKey").toString().toLatin1() +
                              "\",\n    \"deviceId\": \"" + device.value("id").toString().toLatin1() +
                              "\",\n    \"signKey\": \"" + device.value("signKey").toString().toLatin1() + "\"\n}\n";
  QFile recipient(path("recipient.json"));
  ASSERT_TRUE(recipient.open(QIODevice::ReadOnly));
  EXPECT_EQ(recipient.readAll(), expected);
  EXPECT_EQ(stub.log[0].bytes, R"({"action":"register","boxKey":")" + device.value("boxKey").toString().toLatin1() +
                                   R"(","deviceId":")" + device.value("id").toString().toLatin1() + R"(","signKey":")" +
                                   device.value("signKey").toString().toLatin1() + R"("})");

  // Again: the same identity and the same recipient bytes.
  EXPECT_EQ(enroll(), device);
  QFile other(path("other.json"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("{}");
  other.close();
  const VaultRun clash = run({{"action", "register"}, {"recipientFile", path("other.json")}}, true);
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_EQ(errorLine(clash), "Recipient destination exists with different data");

  const VaultRun list = run({{"action", "list"}}, true);
  ASSERT_EQ(list.exitCode, 0) << list.err.constData();
  EXPECT_EQ(stub.log.last().bytes, R"({"action":"list","deviceId":")" + device.value("id").toString().toLatin1() + R"("})");
  EXPECT_EQ(stub.log.last().headers.value("x-kolo-nonce").size(), 32);
  EXPECT_TRUE(QJsonDocument::fromJson(list.out).object().value("sessions").isArray());
  EXPECT_EQ(run({{"action", "revoke"}}, true).exitCode, 0);
}

TEST_F(VaultService, RefusalsBeforeAnythingIsSent) {
  const struct {
    const char* name;
    QJsonObject request;
    bool sonmill;
    const char* message;
  } cases[] = {
      {"karaoke enrols", {{"action", "register"}, {"recipientFile", path("r.json")}}, false, "Only Sonmill can enroll a download device"},
      {"karaoke lists", {{"action", "list"}}, false, "Only Sonmill can access downloads"},
      {"karaoke revokes", {{"action", "revoke"}}, false, "Only Sonmill can access downloads"},
      {"karaoke downloads", {{"action", "download"}, {"sessionId", "s1"}}, false, "Only Sonmill can decrypt sessions"},
      {"list unenrolled", {{"action", "list"}}, true, "Enroll this Sonmill installation first"},
      {"unknown action", {{"action", "Venues"}}, false, "Unknown vault action"},
      {"no token file", {{"action", "venues"}, {"tokenFile", path("missing.token")}}, false, "Cannot read bounded file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VaultRun result = run(c.request, c.sonmill);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
    EXPECT_TRUE(result.out.isEmpty());
  }
  EXPECT_TRUE(stub.log.isEmpty());
}

TEST_F(VaultService, RequestFileMustBePrivateBoundedAndNamedAlone) {
  const QString request = writeRequest(path("request.json"), {{"action", "venues"}, {"tokenFile", tokenFile()}});
  QFile::link(request, path("link.json"));
  const QString open = writeRequest(path("open.json"), {{"action", "venues"}});
  QFile(open).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  const QString big = writeRequest(path("big.json"), {{"action", "venues"}, {"pad", QString(70000, 'x')}});
  const struct {
    const char* name;
    QStringList arguments;
    const char* message;
  } cases[] = {
      {"symbolic link", {"--session-vault", path("link.json")}, "Request file must be private (chmod 600)"},
      {"group readable", {"--session-vault", open}, "Request file must be private (chmod 600)"},
      {"missing", {"--session-vault", path("none.json")}, "Cannot read bounded file"},
      {"over 64 KiB", {"--session-vault", big}, "Cannot read bounded file"},
      {"no path", {"--session-vault"}, "Usage: --session-vault private-request.json"},
      {"extra argument", {"--session-vault", request, "x"}, "Usage: --session-vault private-request.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VaultRun result = runDriver(stub, c.arguments, false);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
  }
  EXPECT_TRUE(stub.log.isEmpty());
}

TEST_F(VaultService, BrokenTransportsAndRepliesFailWithOneLine) {
  const struct {
    const char* name;
    VaultStub::Response response;
    const char* message;
  } cases[] = {
      {"redirect", {302, "{}"}, kRequestFailed},
      {"server error", {500, "{}"}, kRequestFailed},
      {"array", {200, "[]"}, "Invalid vault response"},
      {"bad json", {200, "{\"venues\":"}, "Invalid vault response"},
      {"1.6 MB body", {200, "{\"pad\":\"" + QByteArray(1600000, 'x') + "\"}"}, kRequestFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stub.script = [&c](const VaultStub::Request&, VaultStub::Response& response) {
      response = c.response;
      return true;
    };
    const VaultRun result = run({{"action", "venues"}});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
    EXPECT_TRUE(result.out.isEmpty());
  }
  stub.script = nullptr;
  QProcessEnvironment plain = vaultEnvironment(stub, false);
  plain.insert("KOLO_VAULT_BASE_URL", QString(stub.baseUrl()).replace("https:", "http:"));
  QProcess process;
  startDriver(process, {"--session-vault", writeRequest(path("request.json"), {{"action", "venues"}, {"tokenFile", tokenFile()}})},
              plain);
  const VaultRun insecure = finishDriver(process);
  EXPECT_EQ(insecure.exitCode, 2);
  EXPECT_EQ(errorLine(insecure), kRequestFailed);
}

TEST_F(VaultService, SignaturesFromAWrongOrMalformedKeyAreRefused) {
  QJsonObject device = enroll();
  const QString realSecret = device.value("signSecret").toString();
  QByteArray otherPublic(crypto_sign_PUBLICKEYBYTES, '\0'), otherSecret(crypto_sign_SECRETKEYBYTES, '\0');
  crypto_sign_keypair(u(otherPublic), u(otherSecret));
  const struct {
    const char* name;
    QString signSecret;
    const char* message;
  } cases[] = {
      {"another key", QString::fromLatin1(b64(otherSecret)), kRequestFailed},
      {"padded", realSecret + "==", "Invalid encoded data"},
      {"63 bytes", QString::fromLatin1(b64(unb64(realSecret).left(63))), "Invalid encoded data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.insert("signSecret", c.signSecret);
    writeRequest(driverDeviceFile(), device);
    const qsizetype sent = stub.log.size();
    const VaultRun result = run({{"action", "list"}}, true);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(errorLine(result), c.message);
    EXPECT_EQ(stub.log.size() - sent, c.message == kRequestFailed ? 1 : 0);
  }
}

}  // namespace
}  // namespace kolo::vault::testing
