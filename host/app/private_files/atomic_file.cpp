#include "private_files/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace kolo::private_files {
namespace {

void syncFolderOf(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce,
                     AtomicWriteFailure& failure) {
  using Step = AtomicWriteFailure::Step;
  QSaveFile file(path);
  auto fail = [&failure, &file](Step step) {
    failure.step = step;
    failure.error = file.error();
    failure.errorText = file.errorString();
    return false;
  };
  if (path.isEmpty()) return fail(Step::Open);
  if (!file.open(QIODevice::WriteOnly)) return fail(Step::Open);
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return fail(Step::Open);
  // commit() syncs the data before the rename; abandoning discards the temporary file.
  if (!produce(file)) return fail(Step::Write);
  if (!file.commit()) return fail(Step::Commit);
  syncFolderOf(path);
  failure = {};
  return true;
}

}  // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce) {
  AtomicWriteFailure ignored;
  return writeAtomically(path, produce, ignored);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, AtomicWriteFailure& failure) {
  return writeAtomically(path, [&bytes, &failure](QIODevice& device) {
    failure.written = std::max<qint64>(device.write(bytes), 0);
    return failure.written == bytes.size();
  }, failure);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  return writeFileAtomically(path, [&bytes](QIODevice& device) {
    return device.write(bytes) == bytes.size();
  });
}

}  // namespace kolo::private_files
