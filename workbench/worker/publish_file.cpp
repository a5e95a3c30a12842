#include "worker/publish_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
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

}  // namespace sonmill
