#include "profile_security/profile_security_file.h"

#include "media/regular_file.h"
#include "profile_security/profile_security_envelope.h"
#include "trace/unique_fd.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::qtquick {
namespace {

using trace::UniqueFd;

bool isRegularFile(const QByteArray& path) {
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Only folders made here are narrowed; an existing data root keeps its mode.
bool createFolders(const QString& folder) {
  const QByteArray encoded = QFile::encodeName(folder);
  struct stat status {};
  if (::stat(encoded.constData(), &status) == 0) return S_ISDIR(status.st_mode);
  const QString parent = QFileInfo(folder).path();
  if (parent == folder || !createFolders(parent)) return false;
  return ::mkdir(encoded.constData(), 0700) == 0 || (errno == EEXIST && ::stat(encoded.constData(), &status) == 0 &&
                                                     S_ISDIR(status.st_mode));
}

bool writeAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += written;
  }
  return true;
}

void syncFolder(const QByteArray& folder) {
  const UniqueFd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

QByteArray temporaryName(const QString& folder) {
  unsigned char random[8];
  randombytes_buf(random, sizeof random);
  const QByteArray suffix = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
  return QFile::encodeName(folder) + "/.profile-security.kolo." + suffix;
}

}  // namespace

ProfileSecurityFileRead readProfileSecurityFile(const QString& path, qint64 limit) {
  using State = ProfileSecurityFileRead::State;
  const QByteArray encoded = QFile::encodeName(path);
  if (path.isEmpty() || !isRegularFile(encoded)) return {State::Missing, {}};
  const auto file = core::RegularFile::open(encoded.toStdString());
  // Swapped for something else since the check: as missing as before it.
  if (!file) return {isRegularFile(encoded) ? State::Unreadable : State::Missing, {}};
  struct stat status {};
  if (::fstat(file->descriptor(), &status) == 0 && (status.st_mode & 077) != 0) {
    ::fchmod(file->descriptor(), 0600);
  }
  const auto content = file->readAll(static_cast<uint64_t>(limit));
  if (!content) return {State::Unreadable, {}};
  return {State::Read, QByteArray::fromStdString(*content)};
}

bool writeProfileSecurityEnvelope(const QString& path, const QJsonObject& store, QJsonDocument::JsonFormat format) {
  if (path.isEmpty() || sodium_init() < 0) return false;
  const QString folder = QFileInfo(path).absolutePath();
  if (!createFolders(folder)) return false;
  const QByteArray bytes =
      QJsonDocument(sealProfileSecurityEnvelope(normalizedProfileSecurityStore(store))).toJson(format);

  const QByteArray temporary = temporaryName(folder);
  bool written = false;
  {
    const UniqueFd fd(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) return false;
    written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  }
  if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
    ::unlink(temporary.constData());
    return false;
  }
  syncFolder(QFile::encodeName(folder));
  return true;
}

}  // namespace kolo::qtquick
