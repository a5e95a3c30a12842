// The program run as the host runs it: console commands without a display,
// the parser's exits and the migration-only run.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

ProgramRun run(const QStringList& arguments, bool display, const QByteArray& input = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  if (display)
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  else
    environment.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(environment);
  process.start(SONMILL_BIN, arguments);
  if (!process.waitForStarted(10000)) return {};
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

TEST(Program, ConsoleCommandsNeedNoDisplay) {
  const ProgramRun capabilities = run({"capabilities", "--format", "json"}, false);
  EXPECT_EQ(capabilities.exitCode, 0) << capabilities.err.toStdString();
  EXPECT_TRUE(capabilities.out.contains("\"tool\":\"KoloSonmill\""));
  EXPECT_FALSE(capabilities.out.contains("runtimeControl"));
  const ProgramRun stats = run({"data", "stats", "-"}, false, "{\"a\":1}");
  EXPECT_EQ(stats.exitCode, 0) << stats.err.toStdString();
  EXPECT_EQ(run({"data", "stats"}, false).exitCode, 2);
}

TEST(Program, ParserExits) {
  const struct {
    QStringList arguments;
    int exitCode;
    const char* output;
  } cases[] = {{{"--help"}, 0, "--migrate-calderine-identity"},
               {{"--version"}, 0, "1.49.6"},
               {{"--bogus"}, 1, ""},
               {{"Data", "--bogus"}, 1, ""},
               {{"a.mp3", "--session-vault"}, 1, ""},
               {{"--analysis-report"}, 1, ""}};
  for (const auto& c : cases) {
    const ProgramRun result = run(c.arguments, true);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(result.out.contains(c.output)) << c.arguments.join(' ').toStdString();
  }
}

TEST(Program, MigrationOnlyRunOpensNothing) {
  for (const QStringList& arguments : {QStringList{"--migrate-calderine-identity"},
                                       QStringList{"--migrate-calderine-identity", "a.mp3", "b.flac"}}) {
    const ProgramRun result = run(arguments, true);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains("Calderine identity migration complete.")) << result.err.toStdString();
  }
}

}  // namespace
