#include "private_files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kolo::private_files {
namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path) {
  struct stat info {};
  ::stat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

TEST(WriteFileAtomically, NewAndReplacedFilesAreOwnerOnly) {
  QTemporaryDir dir;
  const QString path = dir.filePath("singers.csv");
  ASSERT_TRUE(writeFileAtomically(path, QByteArray("first")));
  EXPECT_EQ(contents(path), "first");
  EXPECT_EQ(modeOf(path), 0600u);

  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  ASSERT_TRUE(writeFileAtomically(path, QByteArray("second")));
  EXPECT_EQ(contents(path), "second");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"singers.csv"}) << "no temporary file left";
}

TEST(WriteFileAtomically, AFailureLeavesTheEarlierFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.pdf");
  ASSERT_TRUE(writeFileAtomically(path, QByteArray("earlier")));

  EXPECT_FALSE(writeFileAtomically(path, [](QIODevice& device) {
    device.write("partial");
    return false;
  }));
  EXPECT_EQ(contents(path), "earlier");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});

  EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/folder/x.csv"), QByteArray("x")));
  EXPECT_FALSE(writeFileAtomically(dir.path(), QByteArray("x"))) << "a folder is not replaced";
  EXPECT_FALSE(writeFileAtomically(QString(), QByteArray("x")));
}

TEST(WriteFileAtomically, StreamingWriterAndEmptyFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lines.txt");
  ASSERT_TRUE(writeFileAtomically(path, [](QIODevice& device) {
    return device.write("a\n") == 2 && device.write("b\n") == 2;
  }));
  EXPECT_EQ(contents(path), "a\nb\n");
  ASSERT_TRUE(writeFileAtomically(path, QByteArray()));
  EXPECT_EQ(contents(path), "");
}

}  // namespace
}  // namespace kolo::private_files
