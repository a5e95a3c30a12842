#include "identity/data_root_migration.h"

#include "identity/file_digest.h"
#include "identity/legacy_walk.h"
#include "media/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kolo::qtquick {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// A staging folder that is deleted, without following links, unless published.
class StagingFolder {
 public:
  explicit StagingFolder(const std::string& parent) : path_(parent + "/.calderine-migration-XXXXXX") {
    if (!::mkdtemp(path_.data())) path_.clear();
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // The copies reach the disk before the new root appears: a published root
  // is never migrated again, so it must not hold empty files after a crash.
  bool publishAs(const std::string& target, const std::string& parent) {
    const Descriptor folder(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0 || ::syncfs(folder.get()) != 0 || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    const Descriptor above(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (above.get() >= 0) ::fsync(above.get());
    return true;
  }

 private:
  std::string path_;
};

enum class Presence { Absent, Link, Directory, Other, Unknown };

Presence presenceOf(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? Presence::Absent : Presence::Unknown;
  if (S_ISLNK(status.st_mode)) return Presence::Link;
  return S_ISDIR(status.st_mode) ? Presence::Directory : Presence::Other;
}

bool isEmptyDirectory(const std::string& path) {
  const core::DirectoryStream directory = core::openDirectory(path);
  if (!directory) return false;
  while (const dirent* item = ::readdir(directory.get())) {
    const std::string_view name = item->d_name;
    if (name != "." && name != "..") return false;
  }
  return true;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

bool copyFile(const std::string& source, const std::string& target, mode_t mode) {
  const auto in = core::RegularFile::open(source);
  if (!in) return false;
  const Descriptor out(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.get() < 0) return false;
  std::vector<uint8_t> block(1 << 20);
  for (uint64_t offset = 0;;) {
    const int64_t got = in->readAt(offset, block);
    if (got < 0) return false;
    if (got == 0) break;
    if (!writeAll(out.get(), reinterpret_cast<const char*>(block.data()), static_cast<size_t>(got))) return false;
    offset += static_cast<uint64_t>(got);
  }
  return ::fchmod(out.get(), mode) == 0;
}

// The source as the walk saw it, and the copy byte for byte the same.
bool copyMatches(const std::string& source, const std::string& target, const LegacyEntry& entry) {
  const auto original = core::RegularFile::open(source);
  const auto copy = core::RegularFile::open(target);
  if (!original || !copy) return false;
  struct stat now {};
  if (::fstat(original->descriptor(), &now) != 0 || now.st_size != entry.size ||
      now.st_mtim.tv_sec != entry.modified.tv_sec || now.st_mtim.tv_nsec != entry.modified.tv_nsec) {
    return false;
  }
  const auto a = sha256OfDescriptor(original->descriptor());
  const auto b = sha256OfDescriptor(copy->descriptor());
  return a && b && *a == *b;
}

bool fail(QString* error, const QString& sentence) {
  if (error) *error = sentence;
  return false;
}

bool stage(const std::string& legacy, const std::string& staging, const LegacyWalk& walk, QString* error) {
  for (const LegacyEntry& entry : walk.entries) {
    const std::string source = legacy + "/" + entry.relativePath;
    const std::string target = staging + "/" + entry.relativePath;
    if (entry.directory) {
      if (::mkdir(target.c_str(), 0700) != 0 || ::chmod(target.c_str(), entry.mode | S_IRWXU) != 0) {
        return fail(error, QStringLiteral("Cannot stage legacy data directory."));
      }
      continue;
    }
    if (!copyFile(source, target, entry.mode)) return fail(error, QStringLiteral("Cannot copy legacy data file."));
    if (!copyMatches(source, target, entry)) return fail(error, QStringLiteral("Legacy data changed during migration."));
  }
  return true;
}

}  // namespace

bool migrateDataRoot(const QString& legacyRoot, const QString& newRoot, QString* error) {
  return migrateDataRoot(legacyRoot, newRoot, error, {});
}

bool migrateDataRoot(const QString& legacyRoot, const QString& newRoot, QString* error,
                     const std::function<void()>& afterWalk) {
  const std::string legacy = QFile::encodeName(legacyRoot).toStdString();
  const std::string target = QFile::encodeName(newRoot).toStdString();
  const Presence legacyPresence = presenceOf(legacy);
  if (legacyRoot == newRoot || legacyPresence == Presence::Absent) return true;
  if (legacyPresence != Presence::Directory) return fail(error, QStringLiteral("Legacy data root is not a regular directory."));

  const Presence targetPresence = presenceOf(target);
  if (targetPresence == Presence::Link) return fail(error, QStringLiteral("New data root is a symbolic link."));
  if (targetPresence == Presence::Other || targetPresence == Presence::Unknown) {
    return fail(error, QStringLiteral("New data root is not a directory."));
  }
  // Data already under the current identity is never overwritten or merged.
  if (targetPresence == Presence::Directory && !isEmptyDirectory(target)) return true;

  const QString parent = QFileInfo(newRoot).absolutePath();
  if (!QDir().mkpath(parent)) return fail(error, QStringLiteral("Cannot create migration parent."));
  const std::string parentPath = QFile::encodeName(parent).toStdString();
  StagingFolder staging(parentPath);
  if (staging.path().empty()) return fail(error, QStringLiteral("Cannot stage identity migration."));

  const LegacyWalk walk = walkLegacyRoot(legacyRoot);
  if (!walk.error.isEmpty()) return fail(error, walk.error);
  if (afterWalk) afterWalk();
  if (!stage(legacy, staging.path(), walk, error)) return false;

  if (presenceOf(target) != Presence::Absent && ::rmdir(target.c_str()) != 0) {
    return fail(error, QStringLiteral("New data root changed during migration."));
  }
  if (!staging.publishAs(target, parentPath)) return fail(error, QStringLiteral("Cannot publish migrated data."));
  return true;
}

}  // namespace kolo::qtquick
