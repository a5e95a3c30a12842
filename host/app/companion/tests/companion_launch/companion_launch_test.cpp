#include "companion/companion_launch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

class CompanionLaunchTest : public ::testing::Test {
 protected:
  // Writes a program file into the host's stand-in folder.
  void install(const QString& name, const QByteArray& content, QFileDevice::Permissions permissions) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
  }
  bool launch(CompanionProgram program) {
    return launchCompanionProgram(program, [this](const QString& message) { messages.append(message); }, folder.path());
  }

  QTemporaryDir folder;
  QStringList messages;
};

TEST_F(CompanionLaunchTest, StartsTheProgramDetachedInItsOwnFolderWithoutArguments) {
  install("Kolo Sonmill", "#!/bin/sh\necho \"$(pwd) $#\" > started.tmp && mv started.tmp started\n", kExecutable);
  EXPECT_TRUE(launch(CompanionProgram::Sonmill));
  EXPECT_EQ(messages, QStringList{"Launched Kolo Sonmill."});

  QFile started(folder.filePath("started"));
  const QDeadlineTimer deadline(10000);
  while (!started.exists() && !deadline.hasExpired()) QThread::msleep(10);
  ASSERT_TRUE(started.open(QIODevice::ReadOnly));
  EXPECT_EQ(started.readAll().trimmed(), QFile::encodeName(QDir(folder.path()).canonicalPath()) + " 0");
}

TEST_F(CompanionLaunchTest, MissingOrUnusableProgramIsNotAvailable) {
  const QString notAvailable = "Kolo Pulse is not available. Install the full Kolo package with its companion apps.";
  EXPECT_FALSE(launch(CompanionProgram::Pulse));

  install("Kolo Pulse", "#!/bin/sh\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_FALSE(launch(CompanionProgram::Pulse));  // not executable
  ASSERT_TRUE(QFile::remove(folder.filePath("Kolo Pulse")));

  ASSERT_TRUE(QDir(folder.path()).mkdir("Kolo Pulse"));
  EXPECT_FALSE(launch(CompanionProgram::Pulse));  // a folder, not a program file

  EXPECT_EQ(messages, QStringList(3, notAvailable));
}

TEST_F(CompanionLaunchTest, ProgramThatCannotBeExecutedCouldNotLaunch) {
  install("Kolo Pulse", QByteArray(), kExecutable);  // neither a binary nor a script
  EXPECT_FALSE(launch(CompanionProgram::Pulse));
  EXPECT_EQ(messages, QStringList{"Could not launch Kolo Pulse."});
}

}  // namespace
