#include "private_folder.h"

#include "unique_fd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateMode = 0700;

// Checks the opened folder's owner and narrows its mode.
bool narrowOwnedFolder(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return false;
  return (status.st_mode & 07777) == kPrivateMode || ::fchmod(fd, kPrivateMode) == 0;
}

bool makeFolder(const QByteArray& path) { return ::mkdir(path.constData(), kPrivateMode) == 0 || errno == EEXIST; }

}  // namespace

bool createLogFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QString parent = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(parent)) return false;
  const QByteArray encoded = QFile::encodeName(path);
  if (!makeFolder(encoded)) return false;
  kolo::trace::UniqueFd folder(::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return false;
  // A folder of someone else's that we may write into is used as it is.
  if (!narrowOwnedFolder(folder.get())) return ::faccessat(folder.get(), ".", W_OK | X_OK, 0) == 0;
  return true;
}

bool makeOwnedPrivateFolder(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  if (path.isEmpty() || !makeFolder(encoded)) return false;
  kolo::trace::UniqueFd folder(::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  return folder && narrowOwnedFolder(folder.get());
}

QString perUserTemporaryFolder() {
  const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("Kolo-%1").arg(::getuid()));
  return makeOwnedPrivateFolder(folder) ? folder : QString();
}
