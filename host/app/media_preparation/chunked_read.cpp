#include "media_preparation/chunked_read.h"

#include "media/regular_file.h"

#include <QFile>

#include <algorithm>
#include <span>

namespace kolo::qtquick {

namespace {
constexpr int64_t kChunkBytes = 65536;
}

ChunkedRead readFileInChunks(const QString& path, int64_t bound, const PreparationCancel& cancel,
                             const ChunkedReadTexts& texts) {
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file || file->size() == 0) return {{}, texts.failed};
  if (file->size() > static_cast<uint64_t>(bound))
    return {{}, texts.tooLarge.isEmpty() ? texts.failed : texts.tooLarge};
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(file->size()));
  QByteArray chunk(kChunkBytes, Qt::Uninitialized);
  while (true) {
    if (cancel && cancel->load()) return {{}, texts.cancelled};
    const int64_t got = file->readAt(static_cast<uint64_t>(bytes.size()),
                                     std::span(reinterpret_cast<uint8_t*>(chunk.data()), size_t(kChunkBytes)));
    if (got == 0 && bytes.size() == static_cast<qsizetype>(file->size())) return {bytes, {}};
    // A file that shrank reads empty early; one that grew reads past the bound.
    if (got <= 0 || bytes.size() + got > bound) return {{}, texts.failed};
    bytes.append(chunk.constData(), static_cast<qsizetype>(got));
  }
}

}  // namespace kolo::qtquick
