#include "worker/publish_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sonmill {

bool publishWithoutReplacing(const QString& staged, const QString& destination) {
  const QByteArray from = QFile::encodeName(staged);
  const QByteArray to = QFile::encodeName(destination);
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.constData(), to.constData()) != 0) return false;
  ::unlink(from.constData());
  return true;
}

QString backupPathFor(const QString& source, const QDateTime& stamp) {
  return source + ".sonmill-backup-" + stamp.toString("yyyyMMdd-HHmmss-zzz") + "-" +
         QUuid::createUuid().toString(QUuid::Id128).left(8) + ".bak";
}

void syncFolderOf(const QString& path) {
  const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

StagingFile::StagingFile(const QString& folder, const QString& prefix, const QString& suffix) {
  QByteArray name = QFile::encodeName(QDir(folder).filePath(prefix + "XXXXXX" + suffix));
  fd_ = ::mkostemps(name.data(), static_cast<int>(QFile::encodeName(suffix).size()), O_CLOEXEC);
  if (fd_ < 0) {
    fail();
    return;
  }
  path_ = QFile::decodeName(name);
}

StagingFile::~StagingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!published_ && !path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
}

void StagingFile::fail() { error_ = QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)); }

bool StagingFile::write(QByteArrayView bytes) {
  while (!bytes.isEmpty()) {
    const ssize_t written = ::write(fd_, bytes.data(), static_cast<size_t>(bytes.size()));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      fail();
      return false;
    }
    bytes = bytes.sliced(written);
  }
  return true;
}

bool StagingFile::sync() {
  if (::fsync(fd_) == 0) return true;
  fail();
  return false;
}

bool StagingFile::copyPermissionsOf(int modelDescriptor) {
  struct stat model {};
  if (::fstat(modelDescriptor, &model) == 0 && ::fchmod(fd_, model.st_mode & 07777) == 0) return true;
  fail();
  return false;
}

bool StagingFile::publish(const QString& destination) {
  if (fd_ >= 0 && ::close(fd_) != 0) {
    fd_ = -1;
    fail();
    return false;
  }
  fd_ = -1;
  published_ = publishWithoutReplacing(path_, destination);
  return published_;
}

}  // namespace sonmill
