// The singer request server as phones and operator tools reach it: a real
// server of the operator state on 127.0.0.1.
#include "remote/remote_test_access.h"
#include "remote/singer_web_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::qtquick {

namespace {

template <class Condition>
bool waitFor(Condition done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct Reply {
  QByteArray head;
  QByteArray body;
  int status() const { return head.mid(9, 3).toInt(); }
  QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class RemoteServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    qputenv("KOLO_REMOTE_LOOPBACK", "1");
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    port_ = probe.serverPort();
    probe.close();
    OperatorStateTestAccess(*state_).setPort(port_);
    state_->startRemoteQueue();
    ASSERT_TRUE(state_->remoteQueueEnabled()) << state_->remoteQueueStatus().toStdString();
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_REMOTE_LOOPBACK");
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  Reply send(const QByteArray& request) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port_);
    EXPECT_TRUE(client.waitForConnected(5000));
    client.write(request);
    QByteArray received;
    EXPECT_TRUE(waitFor([&] {
      received += client.readAll();
      return client.state() == QAbstractSocket::UnconnectedState;
    }));
    received += client.readAll();
    const qsizetype split = received.indexOf("\r\n\r\n");
    return {received.left(split + 4), received.mid(split + 4)};
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  int port_ = 0;
};

TEST_F(RemoteServer, HealthAnswersInTheExactForm) {
  const Reply reply = send("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
  const QByteArray body = QStringLiteral(R"({"port":%1,"service":"kolo-remote-queue","status":"ok"})").arg(port_).toUtf8();
  EXPECT_EQ(reply.head, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                            QByteArray::number(body.size()) +
                            "\r\nConnection: close\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n\r\n");
  EXPECT_EQ(reply.body, body);
  EXPECT_EQ(state_->remoteQueueStatus(), QStringLiteral("Remote queue server listening on loopback on port %1").arg(port_));
  EXPECT_EQ(state_->remoteQueueRequests().value(0), QStringLiteral("Server started on port %1").arg(port_));
}

TEST_F(RemoteServer, RoutesAndRefusals) {
  struct Case {
    QByteArray request;
    int status;
    const char* message;  // null: not checked
  };
  const Case cases[] = {
      {"GET /nowhere HTTP/1.1\r\n\r\n", 404, "Route not found"},
      {"GET /api/%00 HTTP/1.1\r\n\r\n", 404, "Route not found"},
      {"GET /" + QByteArray(2048, 'a') + " HTTP/1.1\r\n\r\n", 414, "Request path too long"},
      {"POST /x HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", 400, "Invalid content length"},
      {"GET /api/operations HTTP/1.1\r\nAuthorization: Bearer anything\r\n\r\n", 401,
       "Remote operator token required"},
      {"POST /api/singer HTTP/1.1\r\nContent-Length: 2\r\n\r\n[]", 400, "Payload must be a JSON object"},
      {"GET / HTTP/1.1\r\n\r\n", 200, nullptr},
  };
  for (const Case& c : cases) {
    const Reply reply = send(c.request);
    EXPECT_EQ(reply.status(), c.status) << c.request.left(40).constData();
    if (c.message) {
      EXPECT_EQ(reply.json().value("message"), c.message) << c.request.left(40).constData();
    }
  }
  EXPECT_EQ(OperatorStateTestAccess(*state_).requestInfoCount(), 0) << "request information left behind";
}

#ifdef KOLO_CHROMIUM
// A phone-sized headless browser loads the page and its script reads the venue from the server.
TEST_F(RemoteServer, AHeadlessBrowserLoadsThePageAndTheVenue) {
  QTemporaryDir profile;
  ASSERT_TRUE(profile.isValid());
  QProcess browser;
  browser.start(QStringLiteral(KOLO_CHROMIUM),
                {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--window-size=390,844",
                 "--user-data-dir=" + profile.path(), "--virtual-time-budget=5000", "--dump-dom",
                 QStringLiteral("http://127.0.0.1:%1/").arg(port_)});
  ASSERT_TRUE(browser.waitForStarted(10000));
  // The server answers on this thread, so the wait must run its events.
  ASSERT_TRUE(QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 60000));
  const QByteArray dom = browser.readAllStandardOutput();
  EXPECT_TRUE(dom.contains("<title>Kolo Remote Queue</title>")) << dom.left(200).constData();
  EXPECT_TRUE(dom.contains("class=\"venueLine\">Default profile<")) << "the page asked the server for its venue";
  EXPECT_TRUE(dom.contains("class=\"venueName\">Default Venue<"));
}
#endif

TEST_F(RemoteServer, TheSingerPageIsServedWhole) {
  const Reply page = send("GET / HTTP/1.1\r\n\r\n");
  EXPECT_EQ(page.status(), 200);
  EXPECT_TRUE(page.head.contains("Content-Type: text/html; charset=utf-8")) << page.head.constData();
  EXPECT_EQ(page.body, singerWebPageHtml());
}

TEST_F(RemoteServer, OperatorOperationsWithTheToken) {
  OperatorStateTestAccess(*state_).setToken("token-1");
  const auto operation = [&](const QByteArray& body) {
    return send("POST /api/operation HTTP/1.1\r\nAuthorization: Bearer token-1\r\nContent-Type: application/json\r\n"
                "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  };
  const Reply hide = operation(R"({"operation":"app_hide_window"})");
  EXPECT_EQ(hide.status(), 409);
  EXPECT_EQ(hide.body, R"({"message":"Remote clients cannot hide the operator window","status":"error"})");
  EXPECT_EQ(operation(R"({"operation":"app_show_window"})").json().value("message"), "Main window is available");
  const Reply message = operation(R"({"operation":"app_status_message","parameters":{"message":"  Break \u0007time "}})");
  EXPECT_EQ(message.json().value("message"), "Break time");
  EXPECT_EQ(state_->status(), "Break time");
  EXPECT_EQ(operation(R"({"operation":"   "})").json().value("message"), "Missing operation");
  EXPECT_EQ(operation("[]").json().value("message"), "Operation payload must be a JSON object");

  OperatorStateTestAccess(*state_).setMediaIndexing(true);
  EXPECT_EQ(operation(R"({"operation":"queue_list"})").status(), 503);
  EXPECT_EQ(operation(R"({"operation":"media_rebuild_library"})").status(), 409);
  EXPECT_EQ(operation(R"({"operation":"app_show_window"})").status(), 200);
  const Reply music = operation(R"({"operation":5,"name":"filler_state"})");
  EXPECT_EQ(music.status(), 200) << "host operations run while indexing";
  EXPECT_EQ(music.json().value("mode"), state_->fillerMode());
  EXPECT_TRUE(music.json().contains("deckBStatus"));
}

TEST_F(RemoteServer, IndexingKeepsStateButRefusesSearchAndQueue) {
  OperatorStateTestAccess(*state_).setMediaIndexing(true);
  const Reply state = send("GET /api/state HTTP/1.1\r\n\r\n");
  EXPECT_EQ(state.status(), 200);
  EXPECT_EQ(state.json().value("mediaIndexing"), true);
  const Reply search = send("GET /api/search?q=abc HTTP/1.1\r\n\r\n");
  EXPECT_EQ(search.status(), 503);
  EXPECT_EQ(search.json().value("status"), "busy");
  EXPECT_EQ(send("POST /queue HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}").status(), 503);

  OperatorStateTestAccess(*state_).setMediaIndexing(false);
  const Reply shortQuery = send("GET /api/search?q=ab HTTP/1.1\r\n\r\n");
  EXPECT_EQ(shortQuery.status(), 200);
  EXPECT_EQ(shortQuery.json().value("query"), "ab");
  EXPECT_TRUE(shortQuery.json().value("results").toArray().isEmpty());
}

TEST_F(RemoteServer, TheSingerRoutesAreLimitedPerAddressAndEveryResponseIsLogged) {
  for (int i = 0; i < 120; ++i) ASSERT_EQ(send("GET /api/state HTTP/1.1\r\n\r\n").status(), 200) << i;
  const Reply limited = send("GET /api/singer/check?name=Ann%20Lee HTTP/1.1\r\n\r\n");
  EXPECT_EQ(limited.status(), 429);
  EXPECT_GE(limited.json().value("retryAfterSeconds").toInt(), 1);
  EXPECT_FALSE(limited.head.contains("Retry-After"));
  EXPECT_EQ(send("GET /health HTTP/1.1\r\n\r\n").status(), 200) << "health is never limited";
  send("POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n");

  EXPECT_TRUE(state_->networkRequestRows().isEmpty()) << "rows stay hidden while Session History is locked";
  OperatorStateTestAccess(*state_).unlockAudit();
  const QVariantList rows = state_->networkRequestRows();
  ASSERT_EQ(rows.size(), 123);
  const QVariantMap refused = rows[120].toMap();
  EXPECT_EQ(refused.value("route"), "singer-check");
  EXPECT_EQ(refused.value("note"), "rate-limited");
  EXPECT_EQ(refused.value("identityName"), "Ann Lee");
  EXPECT_EQ(rows[121].toMap().value("identityName"), "Ann Lee") << "remembered for the same peer";
  const QVariantMap wire = rows[122].toMap();
  EXPECT_EQ(wire.value("route"), "socket");
  EXPECT_EQ(wire.value("method"), "unknown");
  EXPECT_EQ(wire.value("status"), 400);
  EXPECT_TRUE(wire.value("when").toString().endsWith('Z'));

  OperatorStateTestAccess(*state_).writeLog();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(state_->networkRequestLogPath()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RemoteServer, SingerAccountsAndSongRequestsOverHttp) {
  const auto post = [&](const QByteArray& path, const QByteArray& body) {
    return send("POST " + path + " HTTP/1.1\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                body);
  };
  EXPECT_EQ(send("GET /api/singer/check?name=Ann%20Lee HTTP/1.1\r\n\r\n").json().value("available"), true);
  EXPECT_EQ(post("/api/singer", R"({"singer":"Ann Lee","code":"246810","confirmCode":"246810"})").status(), 201);
  const Reply login = post("/api/singer/login", R"({"singer":"ann lee","code":"246810"})");
  EXPECT_EQ(login.status(), 200);
  EXPECT_EQ(login.json().value("scope").toObject().value("venueName"), "Default Venue");
  EXPECT_EQ(post("/api/singer/code", R"({"singer":"Ann Lee","code":"111111","newPin":"1"})").json().value("message"),
            "Current singer PIN is not correct");
  const Reply queued = post("/api/queue", R"({"singer":"Ann Lee","singerCode":"246810","query":"Nothing Here"})");
  EXPECT_EQ(queued.status(), 422);
  EXPECT_EQ(queued.json().value("message"), "No unique matching song found");
  EXPECT_EQ(state_->remoteQueueRequestRows().size(), 1);
  EXPECT_EQ(post("/queue", "[1]").json().value("message"), "Payload must be a JSON object");

  OperatorStateTestAccess(*state_).unlockAudit();
  const QVariantList rows = state_->networkRequestRows();
  ASSERT_FALSE(rows.isEmpty());
  for (const QVariant& row : rows) {
    EXPECT_FALSE(QJsonDocument(QJsonObject::fromVariantMap(row.toMap())).toJson().contains("246810"));
  }
  EXPECT_EQ(rows.last().toMap().value("identityName"), "Ann Lee") << "a body without a name keeps the peer's";
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(root_.filePath("remote-singers.json")).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RemoteServer, PortChangesAreClampedSavedAndRestartARunningServer) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const int next = probe.serverPort();
  probe.close();
  state_->setRemoteQueuePort(next);
  EXPECT_EQ(state_->remoteQueuePort(), next);
  EXPECT_TRUE(state_->remoteQueueEnabled()) << state_->remoteQueueStatus().toStdString();
  EXPECT_EQ(state_->remoteQueueRequests().value(0), QStringLiteral("Server started on port %1").arg(next));
  EXPECT_EQ(QSettings().value("remote/port").toInt(), next);
  QSettings().setValue("remote/port", 4);
  state_->setRemoteQueuePort(next);
  EXPECT_EQ(QSettings().value("remote/port").toInt(), 4) << "an unchanged port writes no settings";

  state_->stopRemoteQueue();
  struct Case {
    int given;
    int stored;
  } cases[] = {{0, 1}, {70000, 65535}, {-5, 1}};
  for (const Case& c : cases) {
    state_->setRemoteQueuePort(c.given);
    EXPECT_EQ(state_->remoteQueuePort(), c.stored);
    EXPECT_EQ(state_->remoteQueueStatus(), QStringLiteral("Remote queue port set to %1").arg(c.stored));
    EXPECT_FALSE(state_->remoteQueueEnabled()) << "a stopped server stays stopped";
  }
}

TEST_F(RemoteServer, APortInUseLeavesTheServerOffWithTheReason) {
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
  OperatorStateTestAccess(*state_).setPort(holder.serverPort());
  state_->startRemoteQueue();
  EXPECT_FALSE(state_->remoteQueueEnabled());
  EXPECT_TRUE(state_->remoteQueueStatus().startsWith("Remote queue server failed: "));
  EXPECT_EQ(state_->remoteQueueRequests().value(0),
            QStringLiteral("Server start failed on port %1").arg(holder.serverPort()));
  const QString failed = state_->remoteQueueStatus();
  state_->setRemoteQueueEnabled(false);
  EXPECT_EQ(state_->remoteQueueStatus(), failed) << "disabling a stopped server changes nothing";
}

TEST_F(RemoteServer, StopDisconnectsOpenConnections) {
  QTcpSocket idle;
  idle.connectToHost(QHostAddress::LocalHost, port_);
  ASSERT_TRUE(idle.waitForConnected(5000));
  ASSERT_TRUE(waitFor([&] { return !state_->findChildren<QTcpSocket*>().isEmpty(); }));
  state_->setRemoteQueueEnabled(false);
  EXPECT_TRUE(waitFor([&] { return idle.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(RemoteServer, PanelsShowOnce) {
  state_->showRemoteQueue();
  EXPECT_TRUE(state_->remoteQueueVisible());
  state_->hideRemoteQueue();
  EXPECT_FALSE(state_->remoteQueueVisible());
  EXPECT_EQ(state_->status(), "Remote Queue hidden");
  state_->showRemoteRequests();
  EXPECT_EQ(state_->status(), "Remote requests visible");
  state_->showRemoteQueue();
  state_->showRemoteRequests();
  EXPECT_EQ(state_->status(), "Remote Queue visible") << "already shown: nothing changes";
  EXPECT_TRUE(state_->remoteRequestsVisible());
}

TEST_F(RemoteServer, StopClosesTheServer) {
  state_->stopRemoteQueue();
  EXPECT_FALSE(state_->remoteQueueEnabled());
  EXPECT_EQ(state_->remoteQueueStatus(), "Remote queue server stopped");
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, port_);
  EXPECT_FALSE(client.waitForConnected(1000));
}

}  // namespace
}  // namespace kolo::qtquick
