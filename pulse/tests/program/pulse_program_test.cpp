// The program as the host starts it: no display, an isolated home.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
  int exitCode = -1;
  bool finished = false;
  QString output;
};

class PulseProgram : public ::testing::Test {
 protected:
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", home_.path());
    env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    env.insert("XDG_DATA_HOME", home_.filePath("data"));
    env.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    return env;
  }

  ProgramRun run(const QStringList& arguments, const QProcessEnvironment& env, int waitMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KOLO_PULSE_BIN), arguments);
    ProgramRun result;
    result.finished = process.waitForFinished(waitMs);
    if (!result.finished) {
      process.kill();
      process.waitForFinished(5000);
    }
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
  }

  QTemporaryDir home_;
};

TEST_F(PulseProgram, MigrationOptionMigratesAndExitsWithoutADisplay) {
  const ProgramRun result = run({"--migrate-calderine-identity"}, environment());
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
  EXPECT_TRUE(result.output.contains("Calderine identity migration complete.")) << result.output.toStdString();
  EXPECT_TRUE(QDir(home_.filePath("config/Calderine Digital")).exists()) << "the receipt is written under the identity";
}

TEST_F(PulseProgram, AFailedMigrationExitsTwoWithOrWithoutTheOption) {
  QFile blocker(home_.filePath("config"));  // a file where the settings folder belongs
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (const QStringList& arguments : {QStringList{"--migrate-calderine-identity"}, QStringList{}}) {
    QProcessEnvironment env = environment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const ProgramRun result = run(arguments, env);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 2) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains("Cannot create settings directory.")) << result.output.toStdString();
    EXPECT_FALSE(result.output.contains("migration complete"));
  }
}

TEST_F(PulseProgram, AnOptionInAnotherCaseIsIgnoredAndTheWindowOpens) {
  QProcessEnvironment env = environment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const ProgramRun result = run({"--MIGRATE-calderine-identity"}, env, 4000);
  EXPECT_FALSE(result.finished) << "exited " << result.exitCode << ": " << result.output.toStdString();
  EXPECT_FALSE(result.output.contains("migration complete"));
}

}  // namespace
