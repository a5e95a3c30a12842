#include "recovery_reader/recovery_snapshot_reader.h"

#include "media/regular_file.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace kolo::qtquick {

bool readRecoverySnapshotFile(const QString& path, QJsonObject& snapshot,
                              const RecoverySnapshotValidator& validateRecoverySnapshot) {
  const auto file = core::RegularFile::open(QFile::encodeName(path).toStdString(), /*followLink=*/true);
  if (!file) return false;
  // One byte past the limit tells an oversized file from one that exactly
  // fills it; a file that grows while being read can add at most that byte.
  const auto capacity = std::min<uint64_t>(file->size(), kRecoverySnapshotSizeLimit) + 1;
  QByteArray bytes(static_cast<qsizetype>(capacity), Qt::Uninitialized);
  const auto got = file->readHead(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), capacity));
  if (!got || *got == 0 || *got > static_cast<uint64_t>(kRecoverySnapshotSizeLimit)) return false;
  bytes.truncate(static_cast<qsizetype>(*got));

  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isObject()) return false;
  QJsonObject read = document.object();
  if (!validateRecoverySnapshot || !validateRecoverySnapshot(read)) return false;
  snapshot = std::move(read);
  return true;
}

}  // namespace kolo::qtquick
