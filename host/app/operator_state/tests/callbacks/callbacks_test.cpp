// Callbacks the operator state hands out: the singer response writer, the
// song lookup, the held duplicate-queue action and the stop check.
#include "tasks/test_access.h"

#include "operator_state/held_queue_action.h"
#include "operator_state/operator_state_callbacks.h"

#include "api/kolo_core.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {
namespace {

TEST(HeldQueueAction, RunsOnceAndOnlyTheNewest) {
  HeldQueueAction held;
  held.confirm();  // nothing held: nothing happens
  QStringList ran;
  held.hold([&] { ran << "first"; });
  held.hold([&] { ran << "second"; });
  held.confirm();
  held.confirm();
  EXPECT_EQ(ran, QStringList{"second"});
  held.hold([&] { ran << "dropped"; });
  held.cancel();
  held.confirm();
  EXPECT_EQ(ran, QStringList{"second"});
  // The action is taken out before it runs: confirming from inside finds none.
  held.hold([&] {
    ran << "outer";
    held.confirm();
  });
  held.confirm();
  EXPECT_EQ(ran, (QStringList{"second", "outer"}));
  EXPECT_FALSE(held.isHeld());
}

TEST(CoreSongExists, OneLookupByIndex) {
  kolo_core* core = kolo_core_create();
  ASSERT_NE(core, nullptr);
  const int32_t id = kolo_core_add_song(core, "/media/a.mp3", "A", "B", "mp3");
  ASSERT_GT(id, 0);
  EXPECT_TRUE(coreSongExists(core, id));
  EXPECT_FALSE(coreSongExists(core, id + 1000));
  EXPECT_FALSE(coreSongExists(nullptr, id));
  kolo_core_destroy(core);
}

class Callbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
};

TEST_F(Callbacks, ResponseWriterLogsWritesAndCloses) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  ASSERT_TRUE(server.waitForNewConnection(5000));
  QTcpSocket* connection = server.nextPendingConnection();
  ASSERT_TRUE(processEventsUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));

  const auto writer = state_->remoteResponseWriter();
  writer(nullptr, 200, "text/plain", "ignored");
  writer(connection, 404, "application/json", R"({"error":"Not found"})");
  QByteArray received;
  ASSERT_TRUE(processEventsUntil([&] {
    received += client.readAll();
    return client.state() == QAbstractSocket::UnconnectedState;
  }));
  received += client.readAll();
  EXPECT_TRUE(received.startsWith("HTTP/1.1 404 Not Found\r\n")) << received.toStdString();
  EXPECT_TRUE(received.contains("Connection: close\r\n"));
  EXPECT_TRUE(received.contains("Content-Length: 21\r\n"));
  EXPECT_TRUE(received.endsWith(R"({"error":"Not found"})"));
  const QList<QVariantMap> log = OperatorStateTestAccess(*state_).pendingRequestLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log.first().value("status"), 404);
  EXPECT_EQ(log.first().value("bytes"), 21);
}

TEST_F(Callbacks, DuplicateQuestionHoldsTheRequest) {
  QSignalSpy questions(state_.get(), &KoloQtQuickOperatorState::duplicateQueueConfirmationRequested);
  int replays = 0;
  state_->holdDuplicateQueueAction([&] { ++replays; }, "Queue it again?");
  EXPECT_EQ(state_->property("status"), "Duplicate-song confirmation required");
  ASSERT_EQ(questions.count(), 1);
  EXPECT_EQ(questions.first().first(), "Queue it again?");
  EXPECT_TRUE(state_->duplicateQueueActionHeld());
  state_->confirmDuplicateQueueAction();
  state_->confirmDuplicateQueueAction();
  EXPECT_EQ(replays, 1);
}

TEST_F(Callbacks, JobRoutesReachTheOperationJobQueue) {
  auto& host = state_->remoteJobHost();
  ASSERT_NE(host.queue, nullptr);
  const auto accepted = kolo::core::remoteJobsRouteResponse(host, R"({"operation":"performance_probe"})");
  ASSERT_LT(accepted.httpStatus, 300);
  const auto missing = kolo::core::remoteJobStatusRouteResponse(host, "/api/jobs/999999", "GET");
  EXPECT_GE(missing.httpStatus, 400);
}

TEST_F(Callbacks, StopCheckFollowsShutdown) {
  const auto stop = state_->stopCheck();
  EXPECT_FALSE(stop());
  state_->shutdown();
  EXPECT_TRUE(stop());
}

}  // namespace
}  // namespace kolo::qtquick
