#include "local_https_server.h"
#include "performance_sync/performance_sync_controller.h"
#include "performance_sync/performance_sync_settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const char* const kVariables[] = {"KOLO_PERFORMANCE_SYNC_TOKEN", "KOLO_PERFORMANCE_SYNC_TOKEN_FILE",
                                  "KOLO_PERFORMANCE_SYNC_URL", "KOLO_PERFORMANCE_SYNC_INTERVAL_MS"};

class PerformanceSync : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { trustTestCertificateAuthority(); }
  void SetUp() override {
    for (const char* name : kVariables) qunsetenv(name);
  }
  void TearDown() override {
    for (const char* name : kVariables) qunsetenv(name);
  }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Runs the event loop until `done` or 10 s.
  static bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  static KoloPerformanceSyncController::SnapshotProvider history(int count) {
    return [count](QJsonObject& record) {
      record = {{"schema", "kolo-performance-sync-v1"}, {"historyCount", count}};
    };
  }

  QTemporaryDir dir_;
};

TEST_F(PerformanceSync, IntervalHasAFloorAndADefault) {
  const struct {
    const char* text;
    int interval;
  } rows[] = {{"30000", 60000}, {"60000", 60000}, {"60001", 60001}, {"abc", 900000},
              {"0", 900000},    {"-5", 900000},   {"", 900000},      {"1", 60000}};
  for (const auto& row : rows) {
    qputenv("KOLO_PERFORMANCE_SYNC_INTERVAL_MS", row.text);
    EXPECT_EQ(KoloPerformanceSyncController::intervalMilliseconds(), row.interval) << row.text;
  }
}

TEST_F(PerformanceSync, TokenFromVariableOrFileTrimmed) {
  EXPECT_EQ(performanceSyncToken(), "");
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN_FILE", QFile::encodeName(writeFile("token", "t\xc3\xb6ken\n")));
  EXPECT_EQ(performanceSyncToken(), QString::fromUtf8("t\xc3\xb6ken"));
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "  from-env \t");
  EXPECT_EQ(performanceSyncToken(), "from-env");
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "   ");
  EXPECT_EQ(performanceSyncToken(), QString::fromUtf8("t\xc3\xb6ken"));
}

TEST_F(PerformanceSync, TokenFileThatIsNotASmallRegularFileGivesNoToken) {
  const QString fifo = dir_.filePath("token.fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString large = writeFile("token.large", QByteArray(10 * 1024 * 1024, 'x'));
  const QString limit = writeFile("token.limit", QByteArray(65536, 'y'));
  const struct {
    QString path;
    QString token;
  } rows[] = {{fifo, ""}, {large, ""}, {dir_.filePath("missing"), ""}, {dir_.path(), ""},
              {limit, QString(65536, 'y')}};
  for (const auto& row : rows) {
    qputenv("KOLO_PERFORMANCE_SYNC_TOKEN_FILE", QFile::encodeName(row.path));
    EXPECT_EQ(performanceSyncToken(), row.token) << row.path.toStdString();
  }
}

TEST_F(PerformanceSync, StartWithoutTokenSchedulesNothing) {
  KoloPerformanceSyncController controller;
  EXPECT_EQ(controller.status(), "Performance sync is off");
  controller.start(history(3));
  EXPECT_EQ(controller.status(), "Performance sync token is not configured");
  qputenv("KOLO_PERFORMANCE_SYNC_INTERVAL_MS", "60000");
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  controller.start(history(3));
  EXPECT_EQ(controller.status(), "Performance sync is scheduled every 15 minutes");
  controller.stop();
}

TEST_F(PerformanceSync, AttemptsThatStopBeforeSending) {
  QTcpServer plain;  // an http URL must never reach it
  ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
  const QString http = QStringLiteral("http://127.0.0.1:%1/api/performance/snapshots").arg(plain.serverPort());
  const QString https = QStringLiteral("https://127.0.0.1:%1/api/performance/snapshots").arg(plain.serverPort());
  const struct {
    const char* name;
    const char* token;
    QString url;
    int historyCount;
    const char* status;
  } rows[] = {
      {"no token", "", https, 1, "Performance sync token is not configured"},
      {"no endpoint", "t", "", 1, "Performance sync endpoint must be HTTPS"},
      {"plain http", "t", http, 1, "Performance sync endpoint must be HTTPS"},
      {"not a URL", "t", "https://[bad", 1, "Performance sync endpoint must be HTTPS"},
      {"no history", "t", https, 0, "Performance sync skipped: no history yet"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", row.token);
    qputenv("KOLO_PERFORMANCE_SYNC_URL", row.url.toUtf8());
    KoloPerformanceSyncController controller;
    controller.start(history(row.historyCount));
    controller.syncNow();
    EXPECT_EQ(controller.status(), row.status);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(plain.hasPendingConnections());

  KoloPerformanceSyncController unstarted;  // no snapshot provider: nothing at all
  unstarted.syncNow();
  EXPECT_EQ(unstarted.status(), "Performance sync is off");

  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL", https.toUtf8());
  KoloPerformanceSyncController missingCount;
  missingCount.start([](QJsonObject& record) { record = {{"schema", "kolo-performance-sync-v1"}}; });
  missingCount.syncNow();
  EXPECT_EQ(missingCount.status(), "Performance sync skipped: no history yet");
}

TEST_F(PerformanceSync, BodyLimitIsExactly262144Bytes) {
  QTcpServer local;  // stopped before the event loop could connect to it
  ASSERT_TRUE(local.listen(QHostAddress::LocalHost, 0));
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL",
          QStringLiteral("https://127.0.0.1:%1/api/performance/snapshots").arg(local.serverPort()).toUtf8());
  const qsizetype frame = QByteArray(R"({"historyCount":1,"pad":""})").size();
  const struct {
    qsizetype bodySize;
    const char* status;
  } rows[] = {{262144, "Syncing performance data"}, {262145, "Performance sync skipped: payload is too large"}};
  for (const auto& row : rows) {
    const QString pad(row.bodySize - frame, 'p');
    KoloPerformanceSyncController controller;
    controller.start([&pad](QJsonObject& record) { record = {{"historyCount", 1}, {"pad", pad}}; });
    controller.syncNow();
    EXPECT_EQ(controller.status(), row.status) << row.bodySize;
    controller.stop();
  }
}

TEST_F(PerformanceSync, OnePostWithBearerTokenAndOneAtATime) {
  LocalHttpsServer server;
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL", server.url().toUtf8());
  QCoreApplication::setApplicationVersion("9.8.7");
  KoloPerformanceSyncController controller;
  controller.start(history(4));
  controller.syncNow();
  controller.syncNow();  // still pending: sends nothing
  ASSERT_TRUE(waitFor([&] { return controller.status() != "Syncing performance data"; }));
  EXPECT_EQ(controller.status(), "Performance data synced");
  ASSERT_EQ(server.requests.size(), 1);
  EXPECT_EQ(server.connections(), 1);
  const RecordedRequest& request = server.requests[0];
  EXPECT_TRUE(request.head.startsWith("POST /api/performance/snapshots HTTP/1.1\r\n"));
  const QByteArray head = request.head.toLower();
  EXPECT_TRUE(head.contains("\r\nauthorization: bearer t\r\n") || head.endsWith("\r\nauthorization: bearer t"));
  EXPECT_TRUE(head.contains("content-type: application/json"));
  EXPECT_TRUE(head.contains("user-agent: kolo/9.8.7"));
  EXPECT_EQ(QJsonDocument::fromJson(request.body).object()["historyCount"], 4);
  controller.stop();
}

TEST_F(PerformanceSync, FailuresSayWhatHappened) {
  LocalHttpsServer refusing("HTTP/1.1 401 Unauthorized");
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL", refusing.url().toUtf8());
  KoloPerformanceSyncController controller;
  controller.start(history(1));
  controller.syncNow();
  ASSERT_TRUE(waitFor([&] { return controller.status() != "Syncing performance data"; }));
  EXPECT_EQ(controller.status(), "Performance sync failed with HTTP 401");

  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  qputenv("KOLO_PERFORMANCE_SYNC_URL", QStringLiteral("https://127.0.0.1:%1/api/performance/snapshots").arg(port).toUtf8());
  controller.syncNow();
  ASSERT_TRUE(waitFor([&] { return controller.status() != "Syncing performance data"; }));
  EXPECT_TRUE(controller.status().startsWith("Performance sync failed: ")) << controller.status().toStdString();
  EXPECT_GT(controller.status().size(), QString("Performance sync failed: ").size());
  controller.stop();
}

TEST_F(PerformanceSync, RedirectToAnotherOriginIsNotFollowed) {
  LocalHttpsServer elsewhere;
  LocalHttpsServer redirecting("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere.url().toUtf8());
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL", redirecting.url().toUtf8());
  KoloPerformanceSyncController controller;
  controller.start(history(1));
  controller.syncNow();
  ASSERT_TRUE(waitFor([&] { return controller.status() != "Syncing performance data"; }));
  EXPECT_EQ(redirecting.requests.size(), 1);
  EXPECT_EQ(elsewhere.connections(), 0);
  EXPECT_NE(controller.status(), "Performance data synced");
  controller.stop();
}

TEST_F(PerformanceSync, StopAbortsThePendingRequest) {
  LocalHttpsServer server;
  qputenv("KOLO_PERFORMANCE_SYNC_TOKEN", "t");
  qputenv("KOLO_PERFORMANCE_SYNC_URL", server.url().toUtf8());
  KoloPerformanceSyncController controller;
  controller.start(history(1));
  controller.syncNow();
  controller.stop();
  controller.stop();  // nothing left to release
  QCoreApplication::processEvents();
  EXPECT_EQ(controller.status(), "Syncing performance data");
  controller.syncNow();  // nothing pending any more
  ASSERT_TRUE(waitFor([&] { return controller.status() == "Performance data synced"; }));
  EXPECT_EQ(server.requests.size(), 1);
}

}  // namespace
