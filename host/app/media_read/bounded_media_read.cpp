#include "media_read/bounded_media_read.h"

#include "media/regular_file.h"

#include <QByteArray>
#include <QFile>

#include <span>
#include <sys/stat.h>

namespace kolo::qtquick {
namespace {

constexpr int64_t kBlockBytes = 1 << 20;

QVariantMap refused(const QString& reason) {
  return {{QStringLiteral("ok"), false}, {QStringLiteral("reason"), reason}};
}

bool cancelled(const std::shared_ptr<std::atomic_bool>& cancel) { return cancel && cancel->load(); }

// Size and modification time of an open file, to notice a file that changed
// while it was read.
struct FileStamp {
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileStamp& other) const {
    return size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

bool stampOf(int descriptor, FileStamp& stamp) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return false;
  stamp = {status.st_size, status.st_mtim};
  return true;
}

QVariantMap readBounded(const QString& path, int64_t byteBound, const std::shared_ptr<std::atomic_bool>& cancel,
                        bool followLink) {
  if (cancelled(cancel)) return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString(), followLink);
  if (!file) return refused(QStringLiteral("open"));
  FileStamp before;
  if (!stampOf(file->descriptor(), before)) return refused(QStringLiteral("unreadable"));
  const uint64_t size = file->size();
  if (byteBound < 0 || size > static_cast<uint64_t>(byteBound)) return refused(QStringLiteral("size"));
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  uint64_t done = 0;
  while (done < size) {
    if (cancelled(cancel)) return {{QStringLiteral("ok"), false}, {QStringLiteral("cancelled"), true}};
    const uint64_t want = std::min<uint64_t>(kBlockBytes, size - done);
    const int64_t got = file->readAt(
        done, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + done, static_cast<size_t>(want)));
    if (got < 0) return refused(QStringLiteral("unreadable"));
    if (got == 0) return refused(QStringLiteral("short-read"));
    done += static_cast<uint64_t>(got);
  }
  FileStamp after;
  if (!stampOf(file->descriptor(), after) || !(after == before)) return refused(QStringLiteral("changed"));
  return {{QStringLiteral("ok"), true}, {QStringLiteral("bytes"), bytes}};
}

}  // namespace

QVariantMap readMediaFileBounded(const QString& path, int64_t byteBound,
                                 const std::shared_ptr<std::atomic_bool>& cancel) {
  return readBounded(path, byteBound, cancel, true);
}

QVariantMap readPreparedAudioFile(const QString& path, int64_t byteBound,
                                  const std::shared_ptr<std::atomic_bool>& cancel) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
    return refused(QStringLiteral("Audio symlinks are not supported"));
  }
  // Opened without following a final link, so a link swapped in now is refused too.
  return readBounded(path, byteBound, cancel, false);
}

}  // namespace kolo::qtquick
