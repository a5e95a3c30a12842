#include "crash/capability_report.h"
#include "crash/diagnostics_switches.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t permissionBits(const QString& path) {
  struct stat status {};
  ::lstat(QFile::encodeName(path).constData(), &status);
  return status.st_mode & 07777;
}

QJsonObject readReport(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QJsonDocument::fromJson(file.readAll()).object();
}

class CapabilityReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousTemp = qgetenv("TMPDIR");
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(data.path()));
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
  }
  void TearDown() override {
    qputenv("TMPDIR", previousTemp);
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }
  // A data root under a plain file: its logs folder can never be made.
  void breakDataRoot() {
    QFile blocker(data.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", QFile::encodeName(data.filePath("file")));
  }
  QString userTemp() const { return temp.filePath(QStringLiteral("Kolo-%1").arg(::getuid())); }

  QTemporaryDir data;
  QTemporaryDir temp;
  QByteArray previousTemp;
};

TEST_F(CapabilityReportTest, ReportDescribesTheRunInTheSessionLogsFolder) {
  recordDiagnosticsSwitches({true, false, true});
  const QString path = writeCapabilityReport("capabilities", "command-line", 0);
  const QString logs = QDir(data.path()).filePath("logs");
  EXPECT_EQ(QFileInfo(path).absolutePath(), logs);
  EXPECT_TRUE(QRegularExpression("^kolo-capabilities-\\d{8}-\\d{6}-\\d{3}\\.json$").match(QFileInfo(path).fileName()).hasMatch())
      << path.toStdString();
  EXPECT_EQ(permissionBits(path), 0600u);
  EXPECT_EQ(permissionBits(logs), 0700u);

  const QJsonObject report = readReport(path);
  EXPECT_EQ(report["kind"], "capabilities");
  EXPECT_EQ(report["reason"], "command-line");
  EXPECT_TRUE(report["generatedAt"].toString().endsWith('Z'));
  EXPECT_EQ(report["shell"], "Qt Quick");
  EXPECT_EQ(report["processId"].toInteger(), QCoreApplication::applicationPid());
  EXPECT_EQ(report["exceptionCode"], 0);
  EXPECT_EQ(report["arguments"].toArray(), QJsonArray::fromStringList(QCoreApplication::arguments()));
  const QJsonObject capabilities = report["capabilities"].toObject();
  EXPECT_EQ(capabilities["crashDumps"], true);
  EXPECT_EQ(capabilities["debuggingMode"], false);
  EXPECT_EQ(capabilities["capabilitiesAtStartup"], true);
  EXPECT_EQ(capabilities["commandLine"].toArray(), QJsonArray::fromStringList(diagnosticsFlagTexts()));
  EXPECT_EQ(capabilities["logsDirectory"], logs);
  EXPECT_EQ(capabilities["winUI"], false);
  for (const char* section : {"audio", "video", "windows"})
    EXPECT_TRUE(capabilities["hardware"][QString(section)].isObject()) << section;
}

TEST_F(CapabilityReportTest, UnusableDataFolderFallsBackToThisUsersTemporaryFolder) {
  breakDataRoot();
  const QString path = writeCapabilityReport("diagnostics", "debugging-startup", 0);
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(userTemp()).filePath("logs"));
  EXPECT_EQ(permissionBits(userTemp()), 0700u);
  EXPECT_EQ(permissionBits(QDir(userTemp()).filePath("logs")), 0700u);
  EXPECT_EQ(readReport(path)["capabilities"].toObject()["logsDirectory"], QDir(userTemp()).filePath("logs"));
}

TEST_F(CapabilityReportTest, ForeignOrLinkedTemporaryFolderGetsNoReport) {
  breakDataRoot();
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QDir().mkpath(elsewhere.filePath("logs")));

  const std::function<void()> plantings[] = {
      [&] { ASSERT_TRUE(QFile::link(elsewhere.path(), userTemp())); },
      [&] {
        ASSERT_TRUE(QDir().mkpath(userTemp()));
        ASSERT_TRUE(QFile::link(elsewhere.filePath("logs"), QDir(userTemp()).filePath("logs")));
      },
      [&] {
        QFile file(userTemp());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      },
      [&] {
        ASSERT_TRUE(QDir().mkpath(userTemp()));
        if (::getuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
        ASSERT_EQ(::chown(QFile::encodeName(userTemp()).constData(), 65534, 65534), 0);
      }};
  for (const auto& plant : plantings) {
    plant();
    EXPECT_TRUE(writeCapabilityReport("capabilities", "command-line", 0).isEmpty());
    EXPECT_TRUE(reportLogsFolder().isEmpty());
    EXPECT_TRUE(QDir(elsewhere.filePath("logs")).isEmpty());
    QFileInfo(userTemp()).isDir() && !QFileInfo(userTemp()).isSymLink() ? (void)QDir(userTemp()).removeRecursively()
                                                                          : (void)QFile::remove(userTemp());
  }
}

}  // namespace
