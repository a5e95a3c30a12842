// One bounded inspection run against small shell programs: each way a run
// ends, as the verdict the structure report keeps of it.
#include "structure/inspection_tools.h"
#include "support/media_fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace sonmill::testing {
namespace {

struct RunCase {
  const char* name;
  QByteArray script;  // body of a /bin/sh program; empty: no program at all
  qint64 limitMs;
  bool ran;
  bool passed;
  const char* status;
  QByteArray detail;
  qint64 outputSize;
};

class InspectionRuns : public ::testing::TestWithParam<RunCase> {
 protected:
  QString program(const QByteArray& body) {
    const QString file = folder.filePath("tool");
    EXPECT_TRUE(writeBytes(file, "#!/bin/sh\n" + body + "\n"));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file;
  }
  QTemporaryDir folder;
  CancelFlagRef cancel = std::make_shared<JobCancelFlag>(false);
};

const QByteArray kBounds = "Inspection exceeded its time or diagnostic bounds.";

const RunCase kRuns[] = {
    {"NoTool", "", 1000, false, false, "unverified", "Required inspection tool is unavailable.", 0},
    {"CleanExit", "exit 0", 5000, true, true, "passed", "", 0},
    {"OutputAtCap", "head -c 1048576 /dev/zero", 5000, true, true, "passed", "", 1048576},
    {"OutputOverCap", "head -c 1048577 /dev/zero", 5000, false, false, "unverified", kBounds, -1},
    {"ErrorAtCap", "head -c 65536 /dev/zero | tr '\\0' e >&2", 5000, true, true, "passed", QByteArray(65536, 'e'), 0},
    {"ErrorOverCap", "head -c 65537 /dev/zero >&2; exit 0", 5000, false, false, "unverified", kBounds, 0},
    {"FailingExit", "echo 'Invalid data found' >&2; exit 1", 5000, true, false, "failed", "Invalid data found\n", 0},
    {"Crash", "kill -SEGV $$", 5000, false, false, "unverified", "Inspection tool terminated abnormally.", 0},
    {"TooSlow", "exec sleep 30", 200, false, false, "unverified", kBounds, 0},
};

TEST_P(InspectionRuns, EndAsTheirVerdict) {
  const RunCase& c = GetParam();
  const QString tool = c.script.isEmpty() ? QString() : program(c.script);
  const InspectionRun run = runInspectionTool(tool, {}, c.limitMs, cancel);
  EXPECT_EQ(run.ran, c.ran);
  EXPECT_EQ(run.passed, c.passed);
  const QVariantMap verdict = inspectionVerdict(run);
  EXPECT_EQ(verdict.value("status").toString(), c.status);
  EXPECT_EQ(verdict.value("detail").toString().toUtf8(), c.detail);
  if (c.outputSize >= 0) {
    EXPECT_EQ(run.standardOutput.size(), c.outputSize);
  }
}

INSTANTIATE_TEST_SUITE_P(Tools, InspectionRuns, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InspectionRuns, ProgramThatCannotStartIsUnverified) {
  const QString file = folder.filePath("not-executable");
  ASSERT_TRUE(writeBytes(file, "#!/bin/sh\nexit 0\n"));
  const InspectionRun run = runInspectionTool(file, {}, 1000, cancel);
  EXPECT_EQ(run.message, "Inspection tool could not start.");
}

TEST_F(InspectionRuns, CancelBeforeTheStartRunsNothing) {
  const QString marker = folder.filePath("started");
  cancel->store(true);
  const InspectionRun run = runInspectionTool(program("touch '" + marker.toUtf8() + "'"), {}, 1000, cancel);
  EXPECT_EQ(run.message, kCancelledMessage);
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(InspectionRuns, CancelStopsALongRunWithinAPoll) {
  const QString tool = program("exec sleep 600");
  std::thread canceller([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel->store(true);
  });
  QElapsedTimer clock;
  clock.start();
  const InspectionRun run = runInspectionTool(tool, {}, kStrictDecodeLimitMs, cancel);
  canceller.join();
  EXPECT_EQ(inspectionVerdict(run).value("detail").toString(), kCancelledMessage);
  EXPECT_LT(clock.elapsed(), 5000);  // a hang guard, not a speed target
}

TEST_F(InspectionRuns, ArgumentsArePassedAsGivenWithoutAShell) {
  const InspectionRun run = runInspectionTool(program("printf '%s|' \"$@\""), {"a b", "$HOME", ";x"}, 5000, cancel);
  EXPECT_EQ(run.standardOutput, "a b|$HOME|;x|");
}

}  // namespace
}  // namespace sonmill::testing
