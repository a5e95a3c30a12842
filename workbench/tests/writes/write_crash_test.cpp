// A write killed at any of its system calls leaves the file whole: the old
// bytes or the new ones, a backup equal to the old, and a lock the next
// writer takes over.
#include "write_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace sonmill::testing {
namespace {

struct ProbeRun {
  int exitCode = -1;
  QString output;
};

ProbeRun probe(const QStringList& prefix, const QStringList& arguments) {
  QProcess process;
  QStringList command = prefix;
  command << SONMILL_WORKER_PROBE << arguments;
  process.start(command.takeFirst(), command);
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput())};
}

class WriteCrash : public WriteFixture {
 protected:
  // Kills the write of `name` at the N-th call of each step and checks what
  // is left; counts the runs killed after the file was replaced.
  void killAtEachStep(const QString& name, int writes, int others, int& replaced) {
    const QString song = tone(name);
    const QByteArray old = fileBytes(song);
    const QStringList write{"write", song, "--set", "title=New", "--backup"};
    EXPECT_EQ(probe({}, write).exitCode, 0);
    const QByteArray fresh = fileBytes(song);
    EXPECT_NE(fresh, old);
    // Qt's save file links its unnamed file under "<name>.XXXXXX" just
    // before the final rename; a kill between the two leaves that name.
    const QRegularExpression allowed("^(\\.sonmill-.*|" + QRegularExpression::escape(name) +
                                     "(\\.sonmill\\.lock|\\.sonmill-backup-.*\\.bak|\\.[A-Za-z0-9]{6}))$");
    const struct {
      const char* call;
      int last;
    } steps[] = {{"write", writes},     {"fsync", others},     {"fdatasync", others},
                 {"rename", others},    {"renameat2", others}, {"linkat", others}};
    for (const auto& step : steps) {
      for (int n = 1; n <= step.last && !HasFailure(); ++n) {
        SCOPED_TRACE(QStringLiteral("%1 #%2").arg(step.call).arg(n).toStdString());
        for (const QString& entry : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
          QFile::remove(folder.filePath(entry));
        ASSERT_TRUE(writeBytes(song, old));
        probe({"strace", "-f", "-qq", "-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(step.call), "-e",
               QStringLiteral("inject=%1:signal=KILL:when=%2").arg(step.call).arg(n)},
              write);
        const QByteArray left = fileBytes(song);
        EXPECT_TRUE(left == old || left == fresh);
        replaced += left == fresh;
        for (const QString& entry : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden)) {
          if (entry == name) continue;
          EXPECT_TRUE(allowed.match(entry).hasMatch()) << entry.toStdString();
          if (entry.endsWith(".bak")) {
            EXPECT_EQ(fileBytes(folder.filePath(entry)), old) << entry.toStdString();
          }
        }
        // The next writer takes the lock of the killed one over; one that
        // names no owner only once it is clearly not being created.
        ASSERT_TRUE(writeBytes(song, old));
        if (QFile::exists(song + ".sonmill.lock")) QThread::msleep(250);
        const ProbeRun next = probe({}, write);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_EQ(fileBytes(song), fresh);
        EXPECT_FALSE(QFile::exists(song + ".sonmill.lock"));
      }
    }
  }
};

TEST_F(WriteCrash, AnMp3WriteKilledAtEachStep) {
  int replaced = 0;
  killAtEachStep("a.mp3", 30, 3, replaced);
  EXPECT_GT(replaced, 0) << "the kills reach past the replacement";
}

TEST_F(WriteCrash, AFlacWriteKilledAtEachStep) {
  int replaced = 0;
  killAtEachStep("b.flac", 8, 2, replaced);
  EXPECT_GT(replaced, 0) << "the kills reach past the replacement";
}

}  // namespace
}  // namespace sonmill::testing
