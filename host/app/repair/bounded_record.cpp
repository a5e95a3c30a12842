#include "repair/bounded_record.h"

#include "media/regular_file.h"

#include <QFile>

#include <sys/stat.h>

namespace kolo::qtquick {

RepairRecord readRepairRecord(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  struct stat status {};
  if (::lstat(encoded.constData(), &status) != 0 && errno == ENOENT) return {};
  const auto file = core::RegularFile::open(encoded.toStdString());  // refuses links and non-files
  if (!file || file->size() > kRepairRecordLimit) return {RecordRead::Unreadable, {}};
  const auto bytes = file->readAll(kRepairRecordLimit);
  if (!bytes) return {RecordRead::Unreadable, {}};
  auto document = json::read_document(*bytes);
  if (!document || !document.value->is_object()) return {RecordRead::Invalid, {}};
  const auto version = document.value->find("schemaVersion");
  if (version == document.value->end() || !version->is_number_integer() || *version != 1) {
    return {RecordRead::Invalid, {}};
  }
  return {RecordRead::Read, std::move(*document.value)};
}

}  // namespace kolo::qtquick
