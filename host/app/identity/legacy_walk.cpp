#include "identity/legacy_walk.h"

#include "media/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

const QString kUnsafe = QStringLiteral("Legacy data contains links, special files or too many entries.");

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Pre-order walk; false with `walk.error` set at the first refusal.
bool walkFolder(const std::string& root, const std::string& relative, LegacyWalk& walk) {
  const std::string folder = relative.empty() ? root : root + "/" + relative;
  const core::DirectoryStream directory = core::openDirectory(folder);
  if (!directory) {
    walk.error = kUnsafe;
    return false;
  }
  const int folderFd = ::dirfd(directory.get());
  while (const dirent* item = ::readdir(directory.get())) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    if (::fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        walk.entries.size() + walk.locks.size() >= kLegacyEntryLimit ||
        (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))) {
      walk.error = kUnsafe;
      return false;
    }
    const std::string path = relative.empty() ? name : relative + "/" + name;
    if (S_ISREG(status.st_mode) && endsWith(name, ".lock")) {
      // A running earlier program holds its lock and keeps it. Qt's default
      // stale time lets a left-over file of a dead or foreign writer be taken
      // over once old, so a malformed one cannot block every start.
      auto lock = std::make_unique<QLockFile>(QFile::decodeName(QByteArray::fromStdString(root + "/" + path)));
      if (!lock->tryLock(0)) {
        walk.error = QStringLiteral("Close the legacy application before migrating its data.");
        return false;
      }
      walk.locks.push_back(std::move(lock));
      continue;
    }
    walk.entries.push_back({path, S_ISDIR(status.st_mode), status.st_size, status.st_mtim, status.st_mode & 07777});
    if (S_ISDIR(status.st_mode) && !walkFolder(root, path, walk)) return false;
  }
  return true;
}

}  // namespace

LegacyWalk walkLegacyRoot(const QString& root) {
  LegacyWalk walk;
  walkFolder(QFile::encodeName(root).toStdString(), {}, walk);
  if (!walk.error.isEmpty()) walk.entries.clear();
  return walk;
}

}  // namespace kolo::qtquick
