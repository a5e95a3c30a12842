#include "diagnostics/sysfs_attribute.h"

#include "media/regular_file.h"

#include <QFile>

#include <cerrno>
#include <filesystem>

namespace {

constexpr uint64_t kAttributeLimit = 65536;

}  // namespace

SysfsAttribute readSysfsAttribute(const QString& path) {
  errno = 0;
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return {std::nullopt, errno ? errno : EINVAL};
  // Attribute files report a size of 4096 or 0 whatever they hold: read to the end.
  auto content = file->readAll(kAttributeLimit);
  if (!content) return {std::nullopt, errno ? errno : EFBIG};
  return {QByteArray::fromStdString(*content), 0};
}

std::optional<QByteArray> readSysfsText(const QString& path) {
  auto read = readSysfsAttribute(path);
  if (!read.bytes) return std::nullopt;
  return read.bytes->trimmed();
}

QString sysfsLinkName(const QString& path) {
  std::error_code error;
  const auto target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
  return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.filename().string()));
}
