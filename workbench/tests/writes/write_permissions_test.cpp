// Writes that the file system refuses: a read-only file, a read-only folder
// and a full disk change nothing. Permissions are tried as an unprivileged
// user, as root ignores modes.
#include "write_fixture.h"

#include <QProcess>

#include <unistd.h>

namespace sonmill::testing {
namespace {

QString probeMessage(const QStringList& arguments) {
  QStringList command;
  if (::geteuid() == 0) command << "--reuid=65534" << "--regid=65534" << "--clear-groups";
  command << SONMILL_WORKER_PROBE << arguments;
  QProcess process;
  process.start(::geteuid() == 0 ? "/usr/bin/setpriv" : command.takeFirst(), command);
  process.waitForFinished(60000);
  const QByteArray output = process.readAllStandardOutput();
  const qsizetype at = output.indexOf("\"message\":\"");
  return at < 0 ? QString::fromUtf8(output) : QString::fromUtf8(output.mid(at + 11).split('"').first());
}

class WritePermissions : public WriteFixture {
 protected:
  void TearDown() override { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  static constexpr auto kAllRead = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  static constexpr auto kAllWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  static constexpr auto kAllExe = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
};

TEST_F(WritePermissions, ReadOnlyFilesAndFoldersAreLeftAlone) {
  const QString mp3 = tone("a.mp3");
  const QString flac = tone("b.flac");
  const QByteArray mp3Bytes = fileBytes(mp3);
  const QByteArray flacBytes = fileBytes(flac);

  ASSERT_TRUE(QFile::setPermissions(folder.path(), kAllRead | kAllWrite | kAllExe));
  ASSERT_TRUE(QFile::setPermissions(mp3, kAllRead));
  EXPECT_EQ(probeMessage({"write", mp3, "--set", "title=New"}), "The current file is read-only. Save a copy instead.");

  ASSERT_TRUE(QFile::setPermissions(folder.path(), kAllRead | kAllExe));
  ASSERT_TRUE(QFile::setPermissions(mp3, kAllRead | kAllWrite));
  ASSERT_TRUE(QFile::setPermissions(flac, kAllRead | kAllWrite));
  EXPECT_EQ(probeMessage({"write", mp3, "--set", "title=New", "--backup"}),
            "Another Sonmill writer owns this file. Try again after it finishes.");
  EXPECT_EQ(probeMessage({"write", flac, "--set", "title=New", "--backup"}), "Another Sonmill writer holds this file.");
  EXPECT_EQ(fileBytes(mp3), mp3Bytes);
  EXPECT_EQ(fileBytes(flac), flacBytes);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// A disk that fills up: writes past a file-size limit fail as on a full disk.
TEST_F(WritePermissions, AFullDiskIsReportedByItsReasonAndChangesNothing) {
  const QString mp3 = tone("a.mp3");
  const QByteArray before = fileBytes(mp3) + QByteArray(100000, '\0');
  ASSERT_TRUE(writeBytes(mp3, before));
  QProcess process;
  process.start("/usr/bin/prlimit", {"--fsize=65536", "--", "/bin/sh", "-c", "trap '' XFSZ; exec \"$0\" \"$@\"",
                                     SONMILL_WORKER_PROBE, "write", mp3, "--set", "title=New"});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QString output = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(output.contains(R"("message":"File too large")")) << output.toStdString();
  EXPECT_EQ(fileBytes(mp3), before);
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

}  // namespace
}  // namespace sonmill::testing
