#include "crash/crash_record.h"
#include "crash/sanitizer_build.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct ChildRun {
  int exitCode = -1;
  QString marker;
  qint64 faultingThread = 0;
  qint64 pid = 0;
};

ChildRun runChild(const QString& mode, const QString& dataRoot) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KOLO_UI_SMOKE_DATA_ROOT", dataRoot);
  child.setProcessEnvironment(environment);
  child.start(KOLO_CRASH_CHILD, {mode});
  ChildRun run;
  EXPECT_TRUE(child.waitForStarted());
  run.pid = child.processId();
  EXPECT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);  // the hook ends the process itself
  run.exitCode = child.exitCode();
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    if (line.startsWith("marker ")) run.marker = QString::fromLocal8Bit(line.mid(7));
    if (line.startsWith("thread ") && run.faultingThread == 0) run.faultingThread = line.mid(7).toLongLong();
  }
  return run;
}

uint32_t field(const QByteArray& record, int index) {
  uint32_t value = 0;
  for (int byte = 3; byte >= 0; --byte) value = (value << 8) | static_cast<uint8_t>(record[4 * index + byte]);
  return value;
}

struct Fault {
  const char* mode;
  int signal;
};
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.mode; }

class CrashMarkerTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    if (kolo::crash::kSanitizerBuild) GTEST_SKIP() << "the hook is not armed under a sanitizer";
  }
  QTemporaryDir root;
};

TEST_P(CrashMarkerTest, FatalSignalLeavesOneRecord) {
  const ChildRun run = runChild(GetParam().mode, root.path());
  EXPECT_EQ(run.exitCode, 128 + GetParam().signal);
  ASSERT_TRUE(run.marker.startsWith(root.path() + "/logs/session-")) << run.marker.toStdString();
  QFile marker(run.marker);
  ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
  const QByteArray record = marker.readAll();
  ASSERT_EQ(record.size(), 20);
  EXPECT_EQ(record.left(4), "OLOK");
  EXPECT_EQ(field(record, 1), kolo::crash::kCrashRecordVersion);
  EXPECT_EQ(field(record, 2), run.pid);
  EXPECT_EQ(field(record, 3), run.faultingThread);
  EXPECT_EQ(field(record, 4), static_cast<uint32_t>(GetParam().signal));
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashMarkerTest,
                         ::testing::Values(Fault{"segv", SIGSEGV}, Fault{"segv-worker", SIGSEGV},
                                           Fault{"overflow", SIGSEGV}, Fault{"abort", SIGABRT}, Fault{"fpe", SIGFPE},
                                           Fault{"ill", SIGILL}, Fault{"bus", SIGBUS}),
                         [](const auto& info) {
                           QString name = QString(info.param.mode).remove('-');
                           return name.toStdString();
                         });

TEST(CrashMarker, CleanExitLeavesAnEmptyMarker) {
  if (kolo::crash::kSanitizerBuild) GTEST_SKIP() << "the hook is not armed under a sanitizer";
  QTemporaryDir root;
  const ChildRun run = runChild("clean", root.path());
  EXPECT_EQ(run.exitCode, 0);
  const QFileInfo marker(run.marker);
  ASSERT_TRUE(marker.exists()) << run.marker.toStdString();
  EXPECT_EQ(marker.size(), 0);
  EXPECT_EQ(marker.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(CrashRecord, FieldsAreLittleEndian) {
  const kolo::crash::CrashRecord record = kolo::crash::crashRecord(0x01020304, 0xA0B0C0D0, 11);
  const kolo::crash::CrashRecord expected{'O', 'L', 'O', 'K', 1, 0, 0, 0, 4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0, 11, 0, 0, 0};
  EXPECT_EQ(record, expected);
}

}  // namespace
