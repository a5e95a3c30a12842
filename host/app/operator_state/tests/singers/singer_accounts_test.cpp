// The account routes against a real operator state: the rotation, the store
// of the current venue, and what each reply and the status line say.
#include "singers/singer_access.h"

#include <QJsonArray>
#include <QSignalSpy>

namespace kolo::qtquick {
namespace {

using SingerAccounts = SingerTest;

TEST_F(SingerAccounts, ScopeFollowsTheProfileAndVenue) {
  KoloRemoteSingerScope scope = state_->remoteSingerScope();
  EXPECT_EQ(scope.profileId, QStringLiteral("default"));
  EXPECT_EQ(scope.venueId, QStringLiteral("default"));
  EXPECT_EQ(scope.venueName, QStringLiteral("Default Venue"));
  access_->setVenue("v7", "Patio");
  EXPECT_EQ(state_->remoteSingerScope().venueId, QStringLiteral("v7"));
}

TEST_F(SingerAccounts, CheckSeesTheRotationAndTheStore) {
  kolo_core_add_singer(core(), "ana");
  int status = 0;
  QJsonObject reply = state_->remoteSingerCheckJson(QStringLiteral("  Ana  "), status);
  EXPECT_EQ(status, 200);
  EXPECT_FALSE(reply.value("available").toBool());
  EXPECT_FALSE(reply.value("codeConfigured").toBool());
  EXPECT_EQ(reply.value("name").toString(), QStringLiteral("Ana"));
  EXPECT_EQ(reply.value("message").toString(),
            QStringLiteral("That singer is already in the DJ list. Ask the DJ to set your 6 digit code."));
  EXPECT_EQ(reply.value("scope").toObject().value("venueName").toString(), QStringLiteral("Default Venue"));

  reply = state_->remoteSingerCheckJson(QStringLiteral("\x01 \x02"), status);
  EXPECT_EQ(status, 400);
  reply = state_->remoteSingerCheckJson(QString(200, u'z'), status);
  EXPECT_EQ(reply.value("name").toString(), QString(160, u'z'));
  EXPECT_TRUE(reply.value("available").toBool());
}

TEST_F(SingerAccounts, ClaimLoginAndCodeChange) {
  int status = 0;
  QJsonObject reply = state_->remoteSingerClaimJson(
      json(R"({"name":"Mary Jane","code":"1234567","confirm":"123456"})"), status);
  ASSERT_EQ(status, 201) << reply.value("message").toString().toStdString();
  EXPECT_FALSE(storeBytes().contains("123456"));

  reply = state_->remoteSingerClaimJson(json(R"({"singer":"mary jane","code":"111111","confirmCode":"111111"})"),
                                        status);
  EXPECT_EQ(status, 409);
  EXPECT_TRUE(reply.value("codeConfigured").toBool());

  reply = state_->remoteSingerLoginJson(json(R"({"singer":"MARY   jane","code":"123456"})"), status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(reply.value("singer").toString(), QStringLiteral("MARY   jane"));
  state_->remoteSingerLoginJson(json(R"({"singer":"Mary Jane","code":"123455"})"), status);
  EXPECT_EQ(status, 403);
  state_->remoteSingerLoginJson(json(R"({"singer":"Mary Jane","code":123456})"), status);
  EXPECT_EQ(status, 400);

  QSignalSpy changed(state_.get(), &KoloQtQuickOperatorState::changed);
  access_->setStatus("before");
  state_->remoteSingerChangeCodeJson(json(R"({"singer":"Mary Jane","code":"000000","newPin":"1"})"), status);
  EXPECT_EQ(status, 403);
  state_->remoteSingerChangeCodeJson(json(R"({"singer":"Mary Jane","code":"123456","newPin":"12345"})"), status);
  EXPECT_EQ(status, 400);
  EXPECT_EQ(state_->status(), QStringLiteral("before"));
  EXPECT_EQ(changed.count(), 0);
  reply = state_->remoteSingerChangeCodeJson(
      json(R"({"singer":"Mary Jane","code":"123456","newPin":"654321","confirmPin":"654321"})"), status);
  EXPECT_EQ(status, 200);
  EXPECT_EQ(state_->status(), QStringLiteral("Singer PIN changed: Mary Jane"));
  EXPECT_EQ(changed.count(), 1);
  state_->remoteSingerLoginJson(json(R"({"singer":"Mary Jane","code":"123456"})"), status);
  EXPECT_EQ(status, 403);
  state_->remoteSingerLoginJson(json(R"({"singer":"Mary Jane","code":"654321"})"), status);
  EXPECT_EQ(status, 200);

  // Accounts belong to a venue: another venue has none until the singer claims one there.
  access_->setVenue("v2", "Patio");
  reply = state_->remoteSingerLoginJson(json(R"({"singer":"Mary Jane","code":"654321"})"), status);
  EXPECT_EQ(status, 403);
  state_->remoteSingerClaimJson(json(R"({"singer":"Mary Jane","code":"222222","confirmCode":"222222"})"), status);
  EXPECT_EQ(status, 201);
}

TEST_F(SingerAccounts, RotationSingerWithoutCodeIsToldToAskTheDj) {
  kolo_core_add_singer(core(), "Bo");
  int status = 0;
  QJsonObject reply = state_->remoteSingerLoginJson(json(R"({"singer":"bo","code":"123456"})"), status);
  EXPECT_EQ(status, 403);
  EXPECT_TRUE(reply.value("message").toString().contains("not set yet"));
  reply = state_->remoteSingerClaimJson(json(R"({"singer":"Bo","code":"123456","confirmCode":"123456"})"), status);
  EXPECT_EQ(status, 409);
  EXPECT_FALSE(reply.value("codeConfigured").toBool());
  reply = state_->remoteSingerLoginJson(json(R"({"singer":"Nobody","code":"123456"})"), status);
  EXPECT_EQ(reply.value("message").toString(),
            QStringLiteral("Singer name or code is not correct. Ask the DJ to reset it."));
}

TEST_F(SingerAccounts, HostileBodiesOnlyGetListedStatusesAndNeverEchoCodes) {
  const QByteArray bodies[] = {
      R"({})",
      R"({"singer":null,"code":[1],"confirmCode":{},"newPin":true})",
      R"({"singer":"\ud800x","code":"9876543","confirmCode":"9876543"})",
      R"({"singer":"\u0000\u001f","code":"\u0000987654"})",
      R"({"singer":")" + QByteArray(500, 'n') + R"(","code":"987654","confirmCode":"987654"})",
      R"({"name":"Eve","code":987654,"confirm":987654})",
      R"({"singer":"Eve","code":"98765a","confirmCode":"98765a","newPin":"987654","confirmPin":"987654"})",
  };
  for (const QByteArray& text : bodies) {
    const QJsonObject body = json(text);
    int status = 0;
    const QByteArray claim = QJsonDocument(state_->remoteSingerClaimJson(body, status)).toJson();
    EXPECT_TRUE(QList<int>({201, 400, 409, 500}).contains(status)) << text.toStdString();
    const QByteArray login = QJsonDocument(state_->remoteSingerLoginJson(body, status)).toJson();
    EXPECT_TRUE(QList<int>({200, 400, 403}).contains(status)) << text.toStdString();
    const QByteArray change = QJsonDocument(state_->remoteSingerChangeCodeJson(body, status)).toJson();
    EXPECT_TRUE(QList<int>({200, 400, 403, 500}).contains(status)) << text.toStdString();
    for (const QByteArray& reply : {claim, login, change}) EXPECT_FALSE(reply.contains("98765")) << reply.toStdString();
  }
  EXPECT_FALSE(storeBytes().contains("98765"));
  EXPECT_FALSE(state_->status().contains("98765"));
}

TEST_F(SingerAccounts, StateListsTheRotationAndQueueCutTo160) {
  const QByteArray longName(200, 'n');
  const int song = addSong(QString(170, u't'));
  const int singer = kolo_core_add_singer(core(), longName.constData());
  kolo_core_add_singer(core(), "Bo");
  ASSERT_GT(kolo_core_enqueue_for_singer(core(), song, singer), 0);
  const QJsonObject reply = access_->stateReply();
  const QJsonArray singers = reply.value("singers").toArray();
  ASSERT_EQ(singers.size(), 2);
  EXPECT_EQ(singers[0].toObject().value("name").toString().size(), 160);
  EXPECT_EQ(singers[1].toObject().value("name").toString(), "Bo");
  const QJsonObject entry = reply.value("queue").toArray().first().toObject();
  EXPECT_EQ(entry.value("title").toString().size(), 160);
  EXPECT_EQ(entry.value("singerId").toInt(), singer);
  int status = 0;
  EXPECT_EQ(reply.value("scope"), state_->remoteSingerCheckJson("x", status).value("scope"));
}

}  // namespace
}  // namespace kolo::qtquick
