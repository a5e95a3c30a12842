#include "inspection/file_reads.h"

#include "media/regular_file.h"

#include <sys/stat.h>

namespace sonmill {

qint64 currentFileSize(const kolo::core::RegularFile& file) {
  struct stat status {};
  return fstat(file.descriptor(), &status) == 0 ? static_cast<qint64>(status.st_size) : -1;
}

std::optional<QByteArray> readExactly(const kolo::core::RegularFile& file, qint64 offset, qint64 length) {
  if (offset < 0 || length < 0) return std::nullopt;
  QByteArray bytes(length, Qt::Uninitialized);
  const int64_t got = file.readAt(static_cast<uint64_t>(offset),
                                  std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  if (got != length) return std::nullopt;
  return bytes;
}

}  // namespace sonmill
