// Serves the singer request server of an operator state on KOLO_LOAD_PORT
// (127.0.0.1) for KOLO_LOAD_SECONDS, for the load and abuse scripts of the
// request server's bench folder. Left out of the suite (see testing/child_run.h).
#include "remote/remote_test_access.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

namespace kolo::qtquick {
namespace {

TEST(RemoteLoadDriverInChild, Serve) {
  const int port = qEnvironmentVariableIntValue("KOLO_LOAD_PORT");
  const int seconds = qEnvironmentVariableIntValue("KOLO_LOAD_SECONDS");
  if (port <= 0 || seconds <= 0) GTEST_SKIP() << "KOLO_LOAD_PORT and KOLO_LOAD_SECONDS not set";
  QTemporaryDir root;
  qputenv("KOLO_UI_SMOKE_DATA_ROOT", root.path().toUtf8());
  qputenv("KOLO_REMOTE_LOOPBACK", "1");
  KoloQtQuickOperatorState state;
  OperatorStateTestAccess access(state);
  access.setPort(port);
  access.setToken(qEnvironmentVariable("KOLO_LOAD_TOKEN"));
  state.startRemoteQueue();
  ASSERT_TRUE(state.remoteQueueEnabled()) << state.remoteQueueStatus().toStdString();
  std::printf("ready %d\n", port);
  std::fflush(stdout);
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace
}  // namespace kolo::qtquick
