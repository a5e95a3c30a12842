#include "recovery/recovery_file_read.h"

#include "media/regular_file.h"

#include <QFile>

#include <algorithm>
#include <span>

namespace kolo::qtquick {

std::optional<QByteArray> readRecoveryFileBytes(const QString& path) {
  const auto file = core::RegularFile::open(QFile::encodeName(path).toStdString(), /*followLink=*/true);
  if (!file) return std::nullopt;
  const auto capacity = std::min<uint64_t>(file->size() + 1, kRecoveryReadLimit);
  QByteArray bytes(static_cast<qsizetype>(capacity), Qt::Uninitialized);
  const auto got = file->readHead(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), capacity));
  if (!got) return std::nullopt;
  bytes.truncate(static_cast<qsizetype>(*got));
  return bytes;
}

}  // namespace kolo::qtquick
