// The start-up modes that end the run before the operator window, and a
// normal start that a termination signal ends like an accepted quit.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include "run_host.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList sessionLogs(const QString& dataRoot) {
  QStringList logs;
  QDirIterator it(dataRoot + "/logs", {"session-*.jsonl"}, QDir::Files);
  while (it.hasNext()) logs << it.next();
  return logs;
}

TEST(EarlyModes, ConsoleCapabilitiesAnswerWithoutAWindow) {
  HostSandbox sandbox;
  QProcessEnvironment env = sandbox.environment();
  const HostRun run = sandbox.run({"capabilities"});
  ASSERT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 0);
  const QJsonObject reply = QJsonDocument::fromJson(run.out).object();
  EXPECT_TRUE(reply.contains("runtimeControlCommands"));
  EXPECT_TRUE(reply.contains("fileMutationPolicy"));
}

TEST(EarlyModes, ConsoleUsageErrorIsOneJsonLine) {
  HostSandbox sandbox;
  const HostRun run = sandbox.run({"data", "encode", "-", "--format", "xml"});
  EXPECT_EQ(run.exitCode, 2);
  const QJsonObject error = QJsonDocument::fromJson(run.err.trimmed()).object();
  EXPECT_EQ(error.value("status").toString(), "error");
  EXPECT_EQ(error.value("schemaVersion").toInt(), 1);
}

TEST(EarlyModes, RepairInspectionOfARelativeRootIsRefused) {
  HostSandbox sandbox;
  const HostRun run = sandbox.run({"--inspect-update-repair=relative/root", "--capabilities"});
  EXPECT_EQ(run.exitCode, 2);
  const QJsonObject verdict = QJsonDocument::fromJson(run.out.trimmed()).object();
  EXPECT_FALSE(verdict.value("dataVerified").toBool(true));
  EXPECT_EQ(verdict.value("error").toString(), "Update repair root is invalid");
  EXPECT_FALSE(verdict.value("restored").toBool(true));
  EXPECT_TRUE(sessionLogs(sandbox.dataRoot()).isEmpty()) << "inspection ends before the trace starts";
}

TEST(EarlyModes, ManualUpdateTestWithARelativeFolderExitsTwoSilently) {
  HostSandbox sandbox;
  const HostRun run = sandbox.run({"--manual-update-test=not/absolute"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

TEST(EarlyModes, IdentityMigrationWithoutAStoreCompletes) {
  HostSandbox sandbox;
  const HostRun run = sandbox.run({"--migrate-calderine-identity"});
  EXPECT_EQ(run.exitCode, 0) << run.err.constData();
  EXPECT_TRUE(run.out.startsWith("Calderine identity migration complete: ")) << run.out.constData();
}

TEST(EarlyModes, CapabilitiesFlagWritesOnlyTheCapabilityReport) {
  HostSandbox sandbox;
  const HostRun run = sandbox.run({"--diagnostic-dump", "--capabilities"});
  ASSERT_EQ(run.exitCode, 0) << run.err.constData();
  QStringList reports;
  QDirIterator it(sandbox.dataRoot() + "/logs", {"kolo-*.json"}, QDir::Files);
  while (it.hasNext()) reports << QFileInfo(it.next()).fileName();
  ASSERT_EQ(reports.size(), 1) << reports.join(", ").toStdString();
  EXPECT_TRUE(reports.first().startsWith("kolo-capabilities-"));
  const QStringList logs = sessionLogs(sandbox.dataRoot());
  ASSERT_EQ(logs.size(), 1);
  EXPECT_TRUE(readAll(logs.first()).contains("\"event\":\"session.start\""));
}

TEST(EarlyModes, PendingUpdateRepairShowsOnlyTheRepairWindowAndExitsTwo) {
  HostSandbox sandbox;
  QFile record(sandbox.dataRoot() + "/update-data-repair.json");
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.write(R"({"schemaVersion":1,"state":"restoring"})");
  record.close();

  QProcess process;
  process.setProcessEnvironment(sandbox.environment());
  process.start(QStringLiteral(KOLO_KARAOKE_BIN), QStringList());
  ASSERT_TRUE(process.waitForStarted());
  // The window stays until it is closed; a termination signal ends its loop.
  QByteArray err;
  for (int i = 0; i < 100 && !err.contains('\n'); ++i) {
    process.waitForReadyRead(100);
    err += process.readAllStandardError();
  }
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(process.waitForFinished(20000));
  err += process.readAllStandardError();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 2);
  EXPECT_FALSE(err.trimmed().isEmpty());
  EXPECT_TRUE(sessionLogs(sandbox.dataRoot()).isEmpty()) << "no show starts while a repair is pending";
}

TEST(NormalStart, TerminationSignalQuitsLikeAnAcceptedQuit) {
  HostSandbox sandbox;
  QProcess process;
  process.setProcessEnvironment(sandbox.environment());
  process.start(QStringLiteral(KOLO_KARAOKE_BIN), QStringList());
  ASSERT_TRUE(process.waitForStarted());
  // Wait until the operator window is up: the trace then holds the start.
  bool started = false;
  for (int i = 0; i < 200 && !started; ++i) {
    QThread::msleep(50);
    const QStringList logs = sessionLogs(sandbox.dataRoot());
    started = !logs.isEmpty() && readAll(logs.first()).contains("session.start");
  }
  ASSERT_TRUE(started);
  QThread::msleep(500);
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << process.readAllStandardError().constData();
  EXPECT_EQ(process.exitCode(), 0);
  const QByteArray log = readAll(sessionLogs(sandbox.dataRoot()).first());
  EXPECT_TRUE(log.contains("\"event\":\"session.quit\"")) << log.constData();
}

}  // namespace
