#include "worker/writer_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace sonmill {
namespace {

// A live owner takes its flock right after creating the file; this margin
// keeps a lock that is being created this instant out of reach.
constexpr auto kCreationMargin = std::chrono::milliseconds(200);

// A writer killed between creating its lock file and writing its process id
// leaves a file that names no owner, which Qt never judges stale at age 0.
// Nobody holds it when its flock is free; then it is removed under that flock.
bool removeOwnerlessLock(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool removed = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_size == 0) {
    const auto age = std::chrono::system_clock::now() - std::chrono::system_clock::time_point(
                                                           std::chrono::seconds(status.st_mtim.tv_sec) +
                                                           std::chrono::nanoseconds(status.st_mtim.tv_nsec));
    removed = age > kCreationMargin && ::unlink(QFile::encodeName(path).constData()) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

WriterLock::WriterLock(const QString& guardedPath) : path_(guardedPath + kWriterLockSuffix), lock_(path_) {
  lock_.setStaleLockTime(0);
}

bool WriterLock::tryTake() {
  if (lock_.tryLock(0)) return true;
  return lock_.error() == QLockFile::LockFailedError && removeOwnerlessLock(path_) && lock_.tryLock(0);
}

}  // namespace sonmill
