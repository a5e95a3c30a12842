#include "trace_files.h"
#include "trace/trace_state.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>

namespace {

using kolo::trace::TraceState;

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  void closeReader() { ::close(std::exchange(ends[0], -1)); }
  QByteArray drain() {
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    QByteArray bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    return bytes;
  }
  // Fills the pipe until a further write would block.
  void fill() {
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const QByteArray chunk(4096, 'f');
    while (::write(ends[1], chunk.constData(), chunk.size()) > 0) {
    }
    for (char byte = 'f'; ::write(ends[1], &byte, 1) > 0;) {
    }
    ::fcntl(ends[1], F_SETFL, 0);
  }
  int ends[2] = {-1, -1};
};

struct Variables {
  const char* name;
  const char* stdoutCopy;  // null: unset
  const char* stdoutOnly;
  bool onStdout;
  bool inLog;
};
void PrintTo(const Variables& variables, std::ostream* out) { *out << variables.name; }

class StdoutCopyTest : public ::testing::TestWithParam<Variables> {
 protected:
  void SetUp() override {
    for (auto [name, value] : {std::pair{"KOLO_SESSION_TRACE_STDOUT", GetParam().stdoutCopy},
                               std::pair{"KOLO_SESSION_TRACE_STDOUT_ONLY", GetParam().stdoutOnly}})
      value ? qputenv(name, value) : qunsetenv(name);
  }
  void TearDown() override {
    qunsetenv("KOLO_SESSION_TRACE_STDOUT");
    qunsetenv("KOLO_SESSION_TRACE_STDOUT_ONLY");
  }
  QTemporaryDir root;
};

TEST_P(StdoutCopyTest, VariablesChooseWhereTheLineGoes) {
  Pipe out;
  TraceState trace(root.filePath("logs"), out.ends[1]);
  trace.write("session.start", {{"pid", 1}});
  const QByteArray copied = out.drain();
  EXPECT_EQ(!copied.isEmpty(), GetParam().onStdout);
  EXPECT_EQ(QFileInfo::exists(trace.logPath()), GetParam().inLog);
  if (GetParam().onStdout && GetParam().inLog) {
    EXPECT_EQ(copied, fileBytes(trace.logPath()));
  }
}

INSTANTIATE_TEST_SUITE_P(Variables, StdoutCopyTest,
                         ::testing::Values(Variables{"Neither", nullptr, nullptr, false, true},
                                           Variables{"Copy", "1", nullptr, true, true},
                                           Variables{"CopySetEmpty", "", nullptr, true, true},
                                           Variables{"CopyAndOnly", "1", "1", true, false},
                                           Variables{"OnlyAloneWritesNowhere", nullptr, "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class BlockedStdoutTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("KOLO_SESSION_TRACE_STDOUT", "1"); }
  void TearDown() override { qunsetenv("KOLO_SESSION_TRACE_STDOUT"); }
  QTemporaryDir root;
};

TEST_F(BlockedStdoutTest, FullPipeDropsTheCopyAndKeepsTheLog) {
  Pipe out;
  out.fill();
  TraceState trace(root.filePath("logs"), out.ends[1]);
  auto writing = std::async(std::launch::async, [&trace] { trace.write("audio.backlog", {{"pendingBytes", 1}}); });
  const bool returned = writing.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!returned) out.drain();  // let a blocked writer go before failing
  ASSERT_TRUE(returned);
  EXPECT_EQ(traceLines(fileBytes(trace.logPath())).size(), 1);
  EXPECT_FALSE(out.drain().contains("audio.backlog"));
}

TEST_F(BlockedStdoutTest, GoneReaderNeitherEndsTheProcessNorLosesTheLog) {
  Pipe out;
  out.closeReader();
  TraceState trace(root.filePath("logs"), out.ends[1]);
  trace.write("session.quit", {});
  trace.write("session.quit", {});
  EXPECT_EQ(traceLines(fileBytes(trace.logPath())).size(), 2);
}

}  // namespace
