#include "remote/http_response.h"
#include "remote/network_request_log.h"
#include "remote/remote_connections.h"
#include "remote/remote_server_lifecycle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

template <class Condition>
bool waitFor(Condition done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A server on 127.0.0.1 whose completed requests are answered 200 with their
// own bytes.
struct EchoServer {
  explicit EchoServer(kolo::remote::RemoteServerLimits limits = kolo::remote::remoteServerLimits())
      : pending(limits) {
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &context, [this] {
      const auto writer = [this](QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body) {
        statuses.append(status);
        socket->write(httpResponseBytes(status, type, body));
        socket->disconnectFromHost();
      };
      const auto handler = [this, writer](QTcpSocket* socket, const QByteArray& request) {
        ++handled;
        writer(socket, 200, "text/plain", request);
      };
      pending.acceptRemoteConnection(&server, &context, writer, handler, peerAllowed, {});
    });
  }

  QByteArray exchange(const QList<QByteArray>& pieces) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    EXPECT_TRUE(client.waitForConnected(5000));
    for (const QByteArray& piece : pieces) {
      client.write(piece);
      client.flush();
      waitFor([] { return false; }, 2);
    }
    QByteArray received;
    EXPECT_TRUE(waitFor([&] {
      received += client.readAll();
      return client.state() == QAbstractSocket::UnconnectedState;
    }));
    return received + client.readAll();
  }

  QObject context;
  QTcpServer server;
  RemotePendingRequests pending;
  std::function<bool(const QHostAddress&)> peerAllowed;
  QList<int> statuses;
  int handled = 0;
};

TEST(RemoteConnections, RequestInPiecesIsHandledOnceWhenTheBodyArrives) {
  EchoServer echo;
  const QByteArray request = "POST /queue HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello";
  QList<QByteArray> pieces;
  for (char byte : request) pieces.append(QByteArray(1, byte));
  const QByteArray reply = echo.exchange(pieces);
  EXPECT_EQ(echo.handled, 1);
  EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK\r\n"));
  EXPECT_TRUE(reply.endsWith(request));
}

TEST(RemoteConnections, RefusedBuffersAndPeers) {
  EchoServer echo;
  const QByteArray tooLarge = echo.exchange({"POST / HTTP/1.1\r\nContent-Length: 65537\r\n\r\n"});
  EXPECT_TRUE(tooLarge.startsWith("HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\n"));
  EXPECT_TRUE(tooLarge.endsWith(R"({"status":"error","message":"Request body too large"})"));

  echo.peerAllowed = [](const QHostAddress&) { return false; };
  const QByteArray refused = echo.exchange({"GET /health HTTP/1.1\r\n\r\n"});
  EXPECT_TRUE(refused.startsWith("HTTP/1.1 403 Forbidden\r\n"));
  EXPECT_TRUE(refused.endsWith(R"({"status":"error","message":"Remote requests are limited to the local network"})"));
  EXPECT_EQ(echo.handled, 0);
}

TEST(RemoteConnections, The65thReadingConnectionIsBusyUntilOneIsAnswered) {
  kolo::remote::RemoteServerLimits limits = kolo::remote::remoteServerLimits();
  limits.maxConnections = 3;  // the rule, not the number, is under test
  EchoServer echo(limits);
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  for (int i = 0; i < 3; ++i) {
    idle.push_back(std::make_unique<QTcpSocket>());
    idle.back()->connectToHost(QHostAddress::LocalHost, echo.server.serverPort());
  }
  ASSERT_TRUE(waitFor([&] { return echo.pending.size() == 3; }));
  const QByteArray busy = echo.exchange({});
  EXPECT_TRUE(busy.startsWith("HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                              "Content-Length: 64\r\n"));
  EXPECT_TRUE(busy.endsWith(remoteBusyBody()));
  EXPECT_EQ(remoteBusyBody().size(), 64);

  idle.front()->write("GET / HTTP/1.1\r\n\r\n");
  ASSERT_TRUE(waitFor([&] { return echo.pending.size() == 2; }));
  EXPECT_TRUE(echo.exchange({"GET / HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.1 200 OK"));
}

TEST(RemoteConnections, SilentConnectionIsAbortedWithoutAResponse) {
  kolo::remote::RemoteServerLimits limits = kolo::remote::remoteServerLimits();
  limits.requestTimeoutMs = 50;
  EchoServer echo(limits);
  EXPECT_EQ(echo.exchange({}), QByteArray());
  EXPECT_TRUE(echo.statuses.isEmpty());
  EXPECT_TRUE(waitFor([&] { return echo.pending.size() == 0; }));
}

TEST(RemoteLifecycle, StartConfigureStopAndPredicates) {
  QTcpServer server;
  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::LocalHost));
  const int held = holder.serverPort();

  const RemoteQueueStart failed = startRemoteQueueServer(&server, held, true, 64);
  EXPECT_FALSE(failed.listening);
  EXPECT_TRUE(failed.status.startsWith("Remote queue server failed: ")) << failed.status.toStdString();
  EXPECT_EQ(failed.logLine, QStringLiteral("Server start failed on port %1").arg(held));
  EXPECT_TRUE(remoteQueueStartSettled(false, &server, failed.status));
  EXPECT_FALSE(remoteQueueIsListening(false, &server, failed.status));

  holder.close();
  const RemoteQueueStart started = startRemoteQueueServer(&server, held, true, 64);
  ASSERT_TRUE(started.listening);
  EXPECT_EQ(started.status, QStringLiteral("Remote queue server listening on loopback on port %1").arg(held));
  EXPECT_EQ(started.logLine, QStringLiteral("Server started on port %1").arg(held));
  EXPECT_TRUE(remoteQueueIsListening(true, &server, started.status));

  const RemoteQueueConfiguration same = configureRemoteQueueServer(&server, true, held, held, true);
  EXPECT_EQ(same.status, QStringLiteral("Remote queue server configured for port %1").arg(held));
  EXPECT_TRUE(server.isListening());

  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
  const int next = other.serverPort();
  other.close();
  const RemoteQueueConfiguration moved = configureRemoteQueueServer(&server, true, next, held, true);
  EXPECT_EQ(moved.status, QStringLiteral("Remote queue listening on loopback on port %1").arg(next));
  EXPECT_EQ(server.serverPort(), next);
  ASSERT_TRUE(configureRemoteQueueServer(&server, true, held, next, true).status.contains("listening"));

  const RemoteQueueConfiguration stopped = configureRemoteQueueServer(&server, false, held, held, true);
  EXPECT_EQ(stopped.status, "Remote queue server stopped");
  EXPECT_FALSE(server.isListening());
  const RemoteQueueConfiguration reopened = configureRemoteQueueServer(&server, true, held, held, true);
  EXPECT_EQ(reopened.status, QStringLiteral("Remote queue listening on loopback on port %1").arg(held));
  EXPECT_EQ(stopRemoteQueueServer(&server), "Remote queue server stopped");
  EXPECT_EQ(stopRemoteQueueServer(nullptr), "Remote queue server stopped");
  EXPECT_FALSE(startRemoteQueueServer(nullptr, held, true, 64).listening);
  EXPECT_EQ(configureRemoteQueueServer(nullptr, true, 9, 8, true).status, "Remote queue server configured for port 9");
}

TEST(NetworkRequestLog, KeepsTheNewest500AndWritesOnlyThoseToAPrivateFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("logs/network-requests.jsonl");
  NetworkRequestLog log;
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
  for (int i = 0; i < 501; ++i) log.append(networkRequestRecord({}, "10.0.0.1", 200 + (i % 2), "text/html", i, when));
  ASSERT_EQ(log.records().size(), 500);
  EXPECT_EQ(log.records().first().value("bytes"), 1);
  ASSERT_TRUE(log.writeTo(path));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  log.append(networkRequestRecord({}, {}, 404, "application/json", 3'000'000'000LL, when));
  EXPECT_EQ(log.writtenCount(), 499) << "the front record dropped was already written";
  ASSERT_TRUE(log.writeTo(path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 502);  // 501 lines and the empty rest
  EXPECT_EQ(lines[0],
            R"({"bytes":1,"contentType":"text/html","method":"unknown","path":"socket","peer":"10.0.0.1","route":"socket","status":201,"when":"1970-01-01T00:00:00.000Z"})");
  EXPECT_TRUE(lines[500].contains(R"("bytes":2147483647)")) << lines[500].constData();
  EXPECT_TRUE(lines[500].contains(R"("peer":"local")"));
}

}  // namespace
}  // namespace kolo::qtquick
