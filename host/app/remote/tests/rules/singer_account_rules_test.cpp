// What the account routes read from a request and answer for each outcome.
#include "remote/remote_singer_accounts.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

QJsonObject body(const char* json) { return QJsonDocument::fromJson(json).object(); }

TEST(SingerAccountRules, FieldsTakeOnlyStrings) {
  struct Case {
    const char* body;
    const char* name;
    const char* code;
  } cases[] = {
      {R"({"singer":"  Ana ","name":"Bo","code":"1234567"})", "Ana", "123456"},
      {R"({"singer":"","name":"Bo"})", "", ""},  // "singer" wins even when empty
      {R"({"singer":5,"name":"Bo","code":123456})", "Bo", ""},
      {R"({"name":["x"],"code":null})", "", ""},
      {R"({"singer":"A\u0001B\u007f","code":"\u00011234567"})", "AB", "12345"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(remoteSingerNameField(body(c.body)), QString::fromUtf8(c.name)) << c.body;
    EXPECT_EQ(remoteSingerCodeField(body(c.body)), QString::fromUtf8(c.code)) << c.body;
  }
  EXPECT_EQ(remoteSingerNameField(body(R"({"singer":")" + QByteArray(200, 'x') + R"("})")).size(), 160);
  EXPECT_EQ(remoteSingerCodeMember(body(R"({"confirm":"111111"})"), "confirmCode", "confirm"), "111111");
  EXPECT_EQ(remoteSingerCodeMember(body(R"({"confirmCode":1,"confirm":"2"})"), "confirmCode", "confirm"), "2");
}

TEST(SingerAccountRules, CredentialTestsAreAskedOnlyForTakenNames) {
  int asked = 0;
  const auto count = [&](const QString&) { return ++asked, true; };
  const auto free = [](const QString&) { return false; };
  const RemoteSingerCredentials open = RemoteSingerCredentials::fromBody(
      body(R"({"singer":"Ann","code":"123456"})"), free, count, [&](const QString&, const QString&) {
        ++asked;
        return true;
      });
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(open.codeConfigured || open.codeMatches);
  const RemoteSingerCredentials check = RemoteSingerCredentials::fromName(" Ann ", count, count);
  EXPECT_EQ(check.name, "Ann");
  EXPECT_TRUE(check.nameTaken && check.codeConfigured);
  EXPECT_FALSE(check.codeMatches);
  EXPECT_TRUE(check.code.isEmpty());
}

RemoteSingerCredentials credentials(const char* name, const char* code, bool taken, bool configured, bool matches) {
  return {QString::fromUtf8(name), QString::fromUtf8(code), taken, configured, matches};
}

TEST(SingerAccountRules, CheckReplies) {
  const QJsonObject scope{{"venueId", "v"}};
  struct Case {
    RemoteSingerCredentials in;
    int status;
    bool available;
    const char* message;
  } cases[] = {
      {credentials("", "", false, false, false), 400, false, "Enter a singer name"},
      {credentials("Ann", "", false, false, false), 200, true, "That singer name is available"},
      {credentials("Ann", "", true, false, false), 200, false,
       "That singer is already in the DJ list. Ask the DJ to set your 6 digit code."},
      {credentials("Ann", "", true, true, false), 200, false, "That singer name is already taken"},
  };
  for (const Case& c : cases) {
    int status = 0;
    const QJsonObject reply = remoteSingerCheckReply(c.in, scope, status);
    EXPECT_EQ(status, c.status) << c.message;
    EXPECT_EQ(reply.value("message").toString(), QString::fromUtf8(c.message));
    if (status != 200) continue;
    EXPECT_EQ(reply.value("available").toBool(), c.available);
    EXPECT_EQ(reply.value("codeConfigured").toBool(), c.in.codeConfigured);
    EXPECT_EQ(reply.value("scope").toObject(), scope);
  }
}

TEST(SingerAccountRules, ClaimChecksRunInOrder) {
  struct Case {
    RemoteSingerCredentials in;
    const char* confirmation;
    int status;
    const char* message;  // empty: the account may be created
  } cases[] = {
      {credentials("", "12345", true, true, false), "x", 400, "Enter a singer name"},
      {credentials("Ann", "12345", true, true, false), "12345", 400, "Use a 6 digit code"},
      {credentials("Ann", "123456", true, true, false), "123457", 400, "The confirmation code does not match"},
      {credentials("Ann", "123456", true, false, false), "123456", 409,
       "That singer is already in the DJ list. Ask the DJ to set your 6 digit code."},
      {credentials("Ann", "123456", true, true, false), "123456", 409, "That singer name is already taken"},
      {credentials("Ann", "123456", false, false, false), "123456", 0, ""},
  };
  for (const Case& c : cases) {
    int status = 0;
    const auto refusal = remoteSingerClaimRefusal(c.in, QString::fromUtf8(c.confirmation), status);
    EXPECT_EQ(status, c.status) << c.message;
    EXPECT_EQ(refusal.has_value(), c.status != 0);
    if (!refusal) continue;
    EXPECT_EQ(refusal->value("message").toString(), QString::fromUtf8(c.message));
    if (c.status == 409) {
      EXPECT_EQ(refusal->value("codeConfigured").toBool(), c.in.codeConfigured);
    }
  }
  int status = 0;
  EXPECT_EQ(remoteSingerClaimReply(false, "Ann", {}, status).value("message").toString(),
            "Could not save singer login");
  EXPECT_EQ(status, 500);
  EXPECT_EQ(remoteSingerClaimReply(true, "Ann", {}, status).value("singer").toString(), "Ann");
  EXPECT_EQ(status, 201);
}

TEST(SingerAccountRules, LoginAndCodeChangeReplies) {
  const char* refused = "Singer name or code is not correct. Ask the DJ to reset it.";
  struct Case {
    RemoteSingerCredentials in;
    int status;
    const char* message;
  } logins[] = {
      {credentials("Ann", "", true, true, true), 400, "Enter your singer name and 6 digit code"},
      {credentials("", "123456", false, false, false), 400, "Enter your singer name and 6 digit code"},
      {credentials("Ann", "123456", true, false, false), 403,
       "Your singer code is not set yet. Ask the DJ to set your 6 digit code."},
      {credentials("Ann", "123456", true, true, true), 200, "Logged in"},
      {credentials("Ann", "123456", true, true, false), 403, refused},
      {credentials("Ann", "123456", false, false, false), 403, refused},
      {credentials("Ann", "12a", true, true, false), 403, refused},
  };
  for (const Case& c : logins) {
    int status = 0;
    EXPECT_EQ(remoteSingerLoginReply(c.in, {}, status).value("message").toString(), QString::fromUtf8(c.message));
    EXPECT_EQ(status, c.status) << c.message;
  }
  struct Change {
    bool matches;
    const char* newCode;
    const char* confirmation;
    int status;
  } changes[] = {
      {false, "1", "2", 403},  // the current code is checked before the new one is looked at
      {true, "12345", "12345", 400},
      {true, "123456", "123450", 400},
      {true, "123456", "123456", 0},
  };
  for (const Change& c : changes) {
    int status = 0;
    const auto refusal =
        remoteSingerCodeChangeRefusal(credentials("Ann", "111111", true, true, c.matches), c.newCode, c.confirmation,
                                      status);
    EXPECT_EQ(status, c.status) << c.newCode;
    EXPECT_EQ(refusal.has_value(), c.status != 0);
  }
}

}  // namespace
}  // namespace kolo::qtquick
