// Tools of the same user commanding a running operator state through the
// local control socket it starts, found through its descriptor file.
#include "operator_state/operator_state.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}
  void protectRecovery() { state_.session_.recoveryProtected = true; }
  void unprotectRecovery() { state_.session_.recoveryProtected = false; }

 private:
  KoloQtQuickOperatorState& state_;
};

namespace {

class LocalControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
    state = std::make_unique<KoloQtQuickOperatorState>();
    descriptor = readDescriptor();
    token = descriptor.value("token").toString();
  }
  void TearDown() override {
    state.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  QString descriptorPath() const { return root.filePath(QStringLiteral("runtime-control.json")); }
  QJsonObject readDescriptor() const {
    QFile file(descriptorPath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
  }

  QJsonObject send(QJsonObject command) {
    if (!command.contains("token")) command.insert("token", token);
    QLocalSocket client;
    client.connectToServer(descriptor.value("fullServerName").toString());
    EXPECT_TRUE(client.waitForConnected(2000));
    client.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + "\n");
    QByteArray reply;
    EXPECT_TRUE(QTest::qWaitFor([&] {
      reply += client.readAll();
      return client.state() == QLocalSocket::UnconnectedState;
    }, 5000));
    reply += client.readAll();
    EXPECT_TRUE(reply.endsWith('\n')) << reply.constData();
    return QJsonDocument::fromJson(reply).object();
  }

  QTemporaryDir root;
  std::unique_ptr<KoloQtQuickOperatorState> state;
  QJsonObject descriptor;
  QString token;
};

TEST_F(LocalControl, TheDescriptorIsOwnerOnlyAndNamesAListeningSocket) {
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(descriptorPath()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(descriptor.value("status").toString(), QStringLiteral("listening"));
  EXPECT_EQ(descriptor.value("serverName").toString(), localControlServerName(descriptorPath()));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                  .match(token)
                  .hasMatch())
      << qPrintable(token);
  EXPECT_EQ(descriptor.value("pid").toInteger(), QCoreApplication::applicationPid());

  // A second instance on the same data root does not own the event: no socket, no new token.
  KoloQtQuickOperatorState second;
  EXPECT_EQ(readDescriptor().value("token").toString(), token);
}

TEST_F(LocalControl, CommandsAnswerWithTheirCodes) {
  struct Case {
    QJsonObject command;
    int statusCode;
    QString status;
  };
  const QList<Case> cases{
      {{{"command", "state"}}, 200, "ok"},
      {{{"operation", "activity"}}, 200, "ok"},
      {{{"command", "State"}}, 400, "error"},
      {{{"command", "state"}, {"token", "x"}}, 403, "error"},
      {{{"command", "nonsense"}, {"token", QJsonValue()}}, 403, "error"},
      {{{"command", "pause"}}, 200, "ok"},
      {{{"command", "playback"}}, 200, "ok"},
      {{{"command", "render_status"}}, 200, "ok"},
  };
  for (const Case& c : cases) {
    const QJsonObject reply = send(c.command);
    EXPECT_EQ(reply.value("statusCode").toInt(), c.statusCode) << QJsonDocument(c.command).toJson().constData();
    EXPECT_EQ(reply.value("status").toString(), c.status);
  }
  EXPECT_FALSE(send({{"command", "state"}}).contains("diagnosticsRows"));
  EXPECT_TRUE(send({{"command", "diagnostic_snapshot"}}).value("diagnosticsRows").isArray());
  EXPECT_EQ(send({{"command", "render_status"}}).value("command").toString(), QStringLiteral("render_status"));
  EXPECT_EQ(send({{"command", "nope"}}).value("message").toString(), QStringLiteral("Unknown local control command"));
}

TEST_F(LocalControl, EditsRunTheWindowsOperationsAndAlwaysAnswerOk) {
  const QJsonObject added = send({{"command", "singer_add"}, {"parameters", QJsonObject{{"name", "Ann"}}}});
  EXPECT_EQ(added.value("status").toString(), QStringLiteral("ok"));
  EXPECT_EQ(added.value("message").toString(), state->status());
  const QJsonArray singers = send({{"command", "singers"}}).value("singers").toArray();
  ASSERT_EQ(singers.size(), 1);
  EXPECT_EQ(send({{"command", "state"}}).value("singerCount").toInt(), 1);

  const QJsonObject refused = send({{"command", "singer_delete"}});  // index -1
  EXPECT_EQ(refused.value("statusCode").toInt(), 200);
  EXPECT_EQ(state->singerRows().size(), 1) << "a refused edit shows only in the status text";
  send({{"command", "singer_delete"}, {"parameters", QJsonObject{{"index", 0.5}}}});  // reads as 0
  EXPECT_EQ(state->singerRows().size(), 0);
}

TEST_F(LocalControl, QuitSavesAndExitsAfterTheReplyUnlessTheSessionIsProtected) {
  // Protected first: once the application was told to exit, no event loop runs again here.
  OperatorStateTestAccess(*state).protectRecovery();
  QJsonObject reply;
  QEventLoop protectedLoop;
  QTimer::singleShot(300, &protectedLoop, [&] { protectedLoop.exit(7); });
  QTimer::singleShot(0, &protectedLoop, [&] { reply = send({{"command", "quit"}}); });
  EXPECT_EQ(protectedLoop.exec(), 7) << "a protected session keeps the program running";
  EXPECT_EQ(reply.value("statusCode").toInt(), 409);
  EXPECT_EQ(reply.value("message").toString(), state->recoveryStatus());

  OperatorStateTestAccess(*state).unprotectRecovery();
  QEventLoop loop;
  QTimer::singleShot(3000, &loop, [&] { loop.exit(7); });
  QTimer::singleShot(0, &loop, [&] { reply = send({{"command", "graceful_quit"}}); });
  EXPECT_EQ(loop.exec(), 0) << "the application was asked to exit with 0";
  EXPECT_EQ(reply.value("message").toString(), QStringLiteral("Kolo saved the session and is closing"));
  EXPECT_EQ(reply.value("statusCode").toInt(), 200);
}

}  // namespace
}  // namespace kolo::qtquick
