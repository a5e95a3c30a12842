#include "trace_files.h"
#include "trace/log_file.h"
#include "trace/trace_line.h"
#include "trace/trace_state.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using kolo::trace::TraceState;

class TraceStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qunsetenv("KOLO_SESSION_TRACE_STDOUT");
    qunsetenv("KOLO_SESSION_TRACE_STDOUT_ONLY");
  }
  QString logs() const { return root.filePath("logs"); }
  // A trace whose clock always reads 42 ms, so line lengths are predictable.
  std::unique_ptr<TraceState> fixedClockTrace(int copyFd = STDOUT_FILENO) const {
    return std::make_unique<TraceState>(logs(), copyFd, [] { return qint64(42); });
  }

  QTemporaryDir root;
};

TEST_F(TraceStateTest, LineHoldsTheSixKeysInAscendingOrder) {
  auto trace = fixedClockTrace();
  trace->write("queue.add.result", {{"singerId", 7}, {"duplicate", false}});
  trace->write("session.quit", {});

  EXPECT_TRUE(QRegularExpression(QStringLiteral("^session-\\d{8}-\\d{6}-\\d{3}-%1\\.jsonl$").arg(::getpid()))
                  .match(QFileInfo(trace->logPath()).fileName())
                  .hasMatch())
      << trace->logPath().toStdString();
  const QList<QByteArray> lines = fileBytes(trace->logPath()).split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the empty rest after the last line feed
  const QByteArray head = QByteArray(R"({"details":{"duplicate":false,"singerId":7},"elapsedMs":42,)"
                                     R"("event":"queue.add.result","sequence":1,"threadId":)") +
                          QByteArray::number(::gettid()) + R"(,"utc":")";
  EXPECT_TRUE(lines[0].startsWith(head)) << lines[0].toStdString();
  const QString utc = traceLines(lines[0]).first().value("utc").toString();
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$").match(utc).hasMatch()) << utc.toStdString();
  EXPECT_TRUE(lines[1].startsWith(R"({"details":{},"elapsedMs":42,"event":"session.quit","sequence":2,)"));

  const QString odd = QString::fromUtf8("quote\"back\\slash\ttab \xc3\xa9");
  trace->write(odd, {{odd, odd}});
  const QJsonObject parsed = traceLines(fileBytes(trace->logPath())).last();
  EXPECT_EQ(parsed["event"].toString(), odd);
  EXPECT_EQ(parsed["details"][odd].toString(), odd);
}

TEST_F(TraceStateTest, LineOfExactly4096BytesIsWrittenAndOneMoreIsDropped) {
  auto trace = fixedClockTrace();
  // Every line here has a one-digit sequence, so only the padding changes its length.
  const qsizetype bare = kolo::trace::sessionTraceLine(kolo::trace::traceEventText("pad", {{"p", ""}}, ::gettid()), 42, 1,
                                                         kolo::trace::traceUtcText(0))
                           .size();
  const auto padded = [&](qsizetype length) { return QJsonObject{{"p", QString(length - bare, 'x')}}; };
  trace->write("pad", padded(4097));
  trace->write("pad", padded(4096));
  trace->write("pad", padded(100));

  const QByteArray bytes = fileBytes(trace->logPath());
  const QList<QJsonObject> lines = traceLines(bytes);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(bytes.indexOf('\n'), 4095);
  EXPECT_EQ(lines[0]["sequence"].toInt(), 2);  // the dropped line still used 1
  EXPECT_EQ(lines[1]["sequence"].toInt(), 3);
}

TEST_F(TraceStateTest, LogRotatesIntoItsPreviousPartWhenTheLineWouldPassTheLimit) {
  auto trace = fixedClockTrace();
  trace->write("probe", {{"p", QString(150, 'x')}});
  const qint64 line = QFileInfo(trace->logPath()).size();
  const QString previous = QString::fromLocal8Bit(kolo::trace::previousPartPath(QFile::encodeName(trace->logPath())));

  // Filled to exactly the limit with the next line: no rotation yet.
  QFile log(trace->logPath());
  ASSERT_TRUE(log.open(QIODevice::Append));
  log.write(QByteArray(kolo::trace::kMaxLogBytes - 2 * line - 1, 'a') + '\n');
  log.close();
  trace->write("probe", {{"p", QString(150, 'x')}});
  EXPECT_EQ(QFileInfo(trace->logPath()).size(), kolo::trace::kMaxLogBytes);
  EXPECT_FALSE(QFileInfo::exists(previous));

  const QByteArray full = fileBytes(trace->logPath());
  trace->write("probe", {{"p", QString(150, 'x')}});
  EXPECT_EQ(fileBytes(previous), full);
  EXPECT_EQ(traceLines(fileBytes(trace->logPath())).size(), 1);
  EXPECT_EQ(traceLines(fileBytes(trace->logPath())).first()["sequence"].toInt(), 3);

  // A second rotation replaces the previous part.
  ASSERT_TRUE(log.open(QIODevice::Append));
  log.write(QByteArray(kolo::trace::kMaxLogBytes - 100, 'b'));
  log.close();
  trace->write("probe", {{"p", QString(150, 'x')}});
  EXPECT_TRUE(fileBytes(previous).endsWith(QByteArray(100, 'b')));
  EXPECT_EQ(permissionBits(previous), 0600u);
  EXPECT_EQ(permissionBits(trace->logPath()), 0600u);
}

TEST_F(TraceStateTest, FailedRotationLosesTheLineAndTheNextOneTriesAgain) {
  auto trace = fixedClockTrace();
  trace->write("probe", {});
  QFile log(trace->logPath());
  ASSERT_TRUE(log.open(QIODevice::Append));
  log.write(QByteArray(kolo::trace::kMaxLogBytes, 'a'));
  log.close();
  // A folder in the previous part's place can be neither deleted nor replaced.
  const QString previous = QString::fromLocal8Bit(kolo::trace::previousPartPath(QFile::encodeName(trace->logPath())));
  ASSERT_TRUE(QDir().mkpath(previous + "/blocker"));
  trace->write("lost", {});
  EXPECT_FALSE(fileBytes(trace->logPath()).contains("lost"));

  ASSERT_TRUE(QDir(previous).removeRecursively());
  trace->write("kept", {});
  EXPECT_EQ(traceLines(fileBytes(trace->logPath())).size(), 1);
  EXPECT_EQ(traceLines(fileBytes(trace->logPath())).first()["event"], "kept");
  EXPECT_EQ(traceLines(fileBytes(trace->logPath())).first()["sequence"].toInt(), 3);
}

TEST_F(TraceStateTest, LinkInTheLogsPlaceIsNotFollowed) {
  auto trace = fixedClockTrace();
  QFile target(root.filePath("target"));
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  target.close();
  ASSERT_TRUE(QFile::link(target.fileName(), trace->logPath()));
  trace->write("session.start", {});
  EXPECT_EQ(QFileInfo(target.fileName()).size(), 0);
}

TEST_F(TraceStateTest, FoldersAndLogsAreOwnerOnly) {
  ASSERT_TRUE(QDir().mkpath(logs()));
  ASSERT_TRUE(QFile::setPermissions(logs(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther));
  const mode_t previousMask = ::umask(0);
  auto trace = fixedClockTrace();
  trace->write("session.start", {});
  ::umask(previousMask);
  EXPECT_EQ(permissionBits(logs()), 0700u);
  EXPECT_EQ(permissionBits(trace->logPath()), 0600u);

  QTemporaryDir fresh;
  TraceState freshTrace(fresh.filePath("data/logs"));
  EXPECT_EQ(permissionBits(fresh.filePath("data/logs")), 0700u);
}

TEST_F(TraceStateTest, NoLogsFolderMeansNoLogButTheCopyStillWorks) {
  QFile blocker(root.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  for (const QString& folder : {QString(), root.filePath("file/logs")}) {
    TraceState trace(folder, ends[1]);
    EXPECT_TRUE(trace.logPath().isEmpty());
    qputenv("KOLO_SESSION_TRACE_STDOUT", "1");
    trace.write("session.start", {});
    qunsetenv("KOLO_SESSION_TRACE_STDOUT");
    char buffer[512];
    EXPECT_GT(::read(ends[0], buffer, sizeof buffer), 0);
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(TraceStateTest, LinesFromManyThreadsNeverInterleave) {
  TraceState trace(logs());
  constexpr int kThreads = 4;
  constexpr int kEvents = 300;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread)
    threads.emplace_back([&trace, thread] {
      for (int event = 0; event < kEvents; ++event) trace.write("worker.event", {{"thread", thread}, {"event", event}});
    });
  for (auto& thread : threads) thread.join();

  bool allParsed = false;
  const QList<QJsonObject> lines = traceLines(fileBytes(trace.logPath()), &allParsed);
  EXPECT_TRUE(allParsed);
  ASSERT_EQ(lines.size(), kThreads * kEvents);
  for (qsizetype index = 0; index < lines.size(); ++index) EXPECT_EQ(lines[index]["sequence"].toInteger(), index + 1);
}

}  // namespace
