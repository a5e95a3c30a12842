#include "worker/file_digest.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"
#include "worker/sha256.h"

namespace sonmill {

QByteArray fileSha256(const QString& path, const CancelFlagRef& cancel, qint64 maxSize) {
  if (path.isEmpty()) return {};
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return {};
  const qint64 size = currentFileSize(*file);
  if (size < 0 || (maxSize >= 0 && size > maxSize)) return {};
  constexpr qint64 kPiece = 1048576;
  Sha256 digest;
  QByteArray piece(kPiece, Qt::Uninitialized);
  qint64 total = 0;
  while (total < size) {
    if (cancelRequested(cancel)) return {};
    const int64_t got = file->readAt(static_cast<uint64_t>(total),
                                     std::span<uint8_t>(reinterpret_cast<uint8_t*>(piece.data()), piece.size()));
    if (got <= 0) return {};
    total += got;
    if (total > size) return {};
    digest.add(QByteArrayView(piece.constData(), got));
  }
  // Grown meanwhile: the digest would not describe the file.
  if (currentFileSize(*file) != size) return {};
  return digest.result();
}

}  // namespace sonmill
