// An MP4 chapter copy killed at any of its system calls leaves the source as
// it was and the destination absent or whole, never a part of the copy.
#include "structure/structure_fixtures.h"

#include <QDir>

namespace sonmill::testing {
namespace {

int probe(const QStringList& prefix, const QStringList& arguments) {
  QProcess process;
  QStringList command = prefix;
  command << SONMILL_WORKER_PROBE << arguments;
  process.start(command.takeFirst(), command);
  process.waitForFinished(60000);
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(CopyCrash, TitleCopyKilledAtEachStep) {
  QTemporaryDir folder;
  const QString source = folder.filePath("song.m4a");
  ASSERT_TRUE(makeChapteredM4a(source, {{0, "One"}, {1000, "Two"}}));
  const QByteArray original = fileBytes(source);
  const QString destination = folder.filePath("copy.m4a");
  const QStringList copy{"mp4-copy", source, destination, "title", "Uno", "Dos"};
  ASSERT_EQ(probe({}, copy), 0);
  const QByteArray whole = fileBytes(destination);
  const struct {
    const char* call;
    int when;
  } steps[] = {{"write", 1}, {"write", 5}, {"write", 40}, {"fsync", 1}, {"renameat2", 1}, {"linkat", 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(QStringLiteral("%1 #%2").arg(step.call).arg(step.when).toStdString());
    QFile::remove(destination);
    const int code = probe({"strace", "-f", "-qq", "-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(step.call), "-e",
           QStringLiteral("inject=%1:signal=KILL:when=%2").arg(step.call).arg(step.when)},
          copy);
    EXPECT_EQ(fileBytes(source), original);
    // Killed at the publishing rename: nothing is published.
    if (QByteArray(step.call) == "renameat2") {
      EXPECT_NE(code, 0);
      EXPECT_FALSE(QFile::exists(destination));
    }
    EXPECT_TRUE(!QFile::exists(destination) || fileBytes(destination) == whole);
    for (const QString& entry : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(entry == "song.m4a" || entry == "copy.m4a" || entry.startsWith(".sonmill-mp4-track-"))
          << entry.toStdString();
  }
}

}  // namespace
}  // namespace sonmill::testing
