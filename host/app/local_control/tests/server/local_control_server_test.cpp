#include "local_control/local_control_server.h"

#include "local_control_wire/local_control_wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

// A server on a fresh name answering through a recording handler.
class LocalControlServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = QStringLiteral("kolo-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    server.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(server.listen(name)) << qPrintable(server.errorString());
    QObject::connect(&server, &QLocalServer::newConnection, [this] {
      acceptLocalControlConnection(server, pending, limits, [this](const QJsonObject& command, int& status) {
        received.append(command);
        status = 201;
        return QJsonObject{{"status", "ok"}, {"statusCode", 999}, {"echo", command.value("command")}};
      });
    });
  }
  void TearDown() override {
    for (QLocalSocket* s : server.findChildren<QLocalSocket*>()) s->disconnect();
  }

  std::unique_ptr<QLocalSocket> connectClient() {
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(name);
    EXPECT_TRUE(client->waitForConnected(2000));
    return client;
  }

  // Everything the server sends before it closes the connection.
  QByteArray exchange(const QByteArray& message) {
    auto client = connectClient();
    if (!message.isEmpty()) client->write(message);
    QByteArray reply;
    const bool closed = QTest::qWaitFor([&] {
      reply += client->readAll();
      return client->state() == QLocalSocket::UnconnectedState;
    }, 5000);
    EXPECT_TRUE(closed);
    return reply + client->readAll();
  }

  static QJsonObject line(const QByteArray& reply) {
    EXPECT_TRUE(reply.endsWith('\n')) << reply.constData();
    return QJsonDocument::fromJson(reply).object();
  }

  QString name;
  QLocalServer server;
  LocalControlPending pending;
  LocalControlLimits limits;
  QList<QJsonObject> received;
};

QByteArray framed(const QByteArray& body) { return "KOLO-DATA " + QByteArray::number(body.size()) + "\n" + body; }

TEST_F(LocalControlServerTest, PlainLinesAreAnsweredAsLinesWithTheHandlersStatus) {
  const QJsonObject reply = line(exchange("  {\"command\":\"state\",\"responseFormat\":\"bogus\"} \n{\"x\":1}\n"));
  EXPECT_EQ(reply.value("echo").toString(), QStringLiteral("state"));
  EXPECT_EQ(reply.value("statusCode").toInt(), 201) << "the handler's code replaces its own member";
  EXPECT_EQ(received.size(), 1) << "the second line is ignored";
}

TEST_F(LocalControlServerTest, TransportErrorsArePlainLinesWithoutStatus) {
  const QByteArray big(65537, ' ');
  struct Case {
    QByteArray message;
    QString error;
  };
  const QList<Case> cases{
      {"KOLO-DATA 0\n", "Invalid structured frame length"},
      {"KOLO-DATA 12345678901\n", "Invalid structured frame length"},
      {"KOLO-DATA 65521\n", "Invalid structured frame length"},
      {framed("{}") + "x", "One command per connection is required"},
      {big, "Command too large"},
  };
  for (const Case& c : cases) {
    const QJsonObject reply = line(exchange(c.message));
    EXPECT_EQ(reply, (QJsonObject{{"status", "error"}, {"message", c.error}})) << c.message.left(30).constData();
  }
  EXPECT_TRUE(received.isEmpty());
}

TEST_F(LocalControlServerTest, BodiesThatAreNoObjectOrNameABadFormatGet400) {
  EXPECT_EQ(line(exchange("\n")), (QJsonObject{{"status", "error"}, {"message", "Command must be a JSON object"},
                                               {"statusCode", 400}}));
  EXPECT_EQ(line(exchange("[1,2]\n")).value("statusCode").toInt(), 400);
  EXPECT_EQ(line(exchange("GCF not really\n")).value("message").toString(),
            QStringLiteral("Command must be a JSON object"));
  for (const QByteArray& format : {QByteArray("\"JSON\""), QByteArray("\"\"")}) {
    const QByteArray reply = exchange(framed("{\"command\":\"state\",\"responseFormat\":" + format + "}"));
    ASSERT_TRUE(reply.startsWith("KOLO-DATA ")) << reply.constData();
    const QByteArray payload = reply.mid(reply.indexOf('\n') + 1);
    const auto json = local_control::commandJsonText(payload.toStdString(), 65536);
    ASSERT_TRUE(json.has_value());
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(*json)).object();
    EXPECT_EQ(object.value("message").toString(), QStringLiteral("responseFormat must be json, gcf or auto"));
    EXPECT_EQ(object.value("statusCode").toInt(), 400);
  }
  EXPECT_TRUE(received.isEmpty());
}

TEST_F(LocalControlServerTest, FramedRepliesCarryTheirExactLengthInTheAskedFormat) {
  const QByteArray json = exchange(framed(R"({"command":"state","responseFormat":"json"})"));
  const qsizetype feed = json.indexOf('\n');
  const QByteArray payload = json.mid(feed + 1);
  EXPECT_EQ(json.left(feed), "KOLO-DATA " + QByteArray::number(payload.size()));
  EXPECT_FALSE(payload.endsWith('\n'));
  EXPECT_EQ(QJsonDocument::fromJson(payload).object().value("statusCode").toInt(), 201);

  const QByteArray gcfRequest =
      QByteArray::fromStdString(local_control::replyPayload(R"({"command":"state","responseFormat":"gcf"})",
                                                            local_control::ReplyFormat::Gcf));
  ASSERT_TRUE(gcfRequest.startsWith("GCF"));
  const QByteArray gcf = exchange(framed(gcfRequest));
  EXPECT_TRUE(gcf.mid(gcf.indexOf('\n') + 1).startsWith("GCF")) << gcf.constData();
  ASSERT_EQ(received.size(), 2);
  EXPECT_EQ(received[1].value("command").toString(), QStringLiteral("state")) << "GCF bodies reach the handler";

  // A number is no format word: auto.
  const QByteArray autoReply = exchange(framed(R"({"command":"state","responseFormat":5})"));
  EXPECT_TRUE(autoReply.startsWith("KOLO-DATA "));
  EXPECT_EQ(received.size(), 3);
}

TEST_F(LocalControlServerTest, ConnectionsBeyondThePendingLimitAreBusyUntilOneIsAnswered) {
  limits.maximumPending = 2;
  auto first = connectClient();
  auto second = connectClient();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 2; }, 2000));
  // Answered at once: a client writing into the closed connection would lose the reply.
  EXPECT_EQ(line(exchange({})), (QJsonObject{{"status", "busy"},
                                                 {"message", "Too many local control connections"}}));
  first->write("{\"command\":\"a\"}\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return pending.size() == 1; }, 2000));
  EXPECT_EQ(line(exchange("{\"command\":\"b\"}\n")).value("echo").toString(), QStringLiteral("b"));
}

TEST_F(LocalControlServerTest, AnUnfinishedMessageIsAbortedWithoutReply) {
  limits.timeoutMs = 100;
  EXPECT_EQ(exchange("{\"command\":\"state\"}"), QByteArray());
  EXPECT_TRUE(received.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return pending.isEmpty(); }, 2000)) << "forgotten when the socket goes";
}

TEST(LocalControlDescriptor, NamesFollowThePathAndTheDocumentSaysHowToTalk) {
  const QString a = localControlServerName(QStringLiteral("/data/a/runtime-control.json"));
  EXPECT_EQ(a, localControlServerName(QStringLiteral("/data/a/runtime-control.json")));
  EXPECT_NE(a, localControlServerName(QStringLiteral("/data/b/runtime-control.json")));
  EXPECT_TRUE(a.startsWith(QStringLiteral("kolo-runtime-")));
  EXPECT_EQ(a.size(), 13 + 20);
  EXPECT_EQ(localControlServerName(QStringLiteral("abc")),
            QStringLiteral("kolo-runtime-ba7816bf8f01cfea4141")) << "SHA-256 of \"abc\"";

  const auto ok = runtimeControlDescriptor(true, a, QStringLiteral("/tmp/") + a, QStringLiteral("tok"), 42,
                                           QStringLiteral("2026-10-13T12:00:00.000Z"), QStringLiteral("ignored"));
  EXPECT_EQ(ok.traceEvent, QStringLiteral("runtime.control.listen"));
  EXPECT_EQ(ok.document.value("status").toString(), QStringLiteral("listening"));
  EXPECT_EQ(ok.document.value("fullServerName").toString(), QStringLiteral("/tmp/") + a);
  EXPECT_FALSE(ok.document.contains("message"));
  EXPECT_EQ(ok.document.value("commands").toArray().size(), 28);
  EXPECT_EQ(ok.document.value("commands").toArray().first().toString(), QStringLiteral("state"));
  EXPECT_EQ(ok.document.value("framing").toString(), QStringLiteral("KOLO-DATA byteLength\nbody"));
  EXPECT_EQ(ok.document.value("scope").toString(), QStringLiteral("local-user"));

  const auto failed = runtimeControlDescriptor(false, a, QStringLiteral("/tmp/x"), QStringLiteral("tok"), 42,
                                               QString(), QStringLiteral("Address in use"));
  EXPECT_EQ(failed.traceEvent, QStringLiteral("runtime.control.listen.error"));
  EXPECT_EQ(failed.document.value("status").toString(), QStringLiteral("error"));
  EXPECT_EQ(failed.document.value("fullServerName").toString(), QString());
  EXPECT_EQ(failed.document.value("message").toString(), QStringLiteral("Address in use"));
}

}  // namespace
}  // namespace kolo::qtquick
