#include "worker/artwork_files.h"

#include "media/regular_file.h"
#include "rich/rich_edit_entry.h"
#include "shell/structured.h"
#include "worker/json_variant.h"
#include "worker/publish_file.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace sonmill {
namespace {

constexpr qint64 kMaxImageBytes = 8388608;
constexpr qint64 kMaxExtractBase64 = 25165824;
constexpr qint64 kMaxExtractBytes = 16777216;
constexpr qint64 kWriteUnit = 1048576;

const QString kChooseImage = QStringLiteral("Choose a regular PNG or JPEG up to 8 MiB.");

// The tag library's picture checks, run over an empty ID3v2.4 tag.
QString tagLibraryRefusal(const QVariantMap& item) {
  const QByteArray request =
      encodeStructured(toJson(QVariantMap{{"__artwork", QVariantList{item}}}), StructuredAuto);
  static const uint8_t kAudio[] = {'a', 'u', 'd', 'i', 'o'};
  static const uint8_t kEmpty = 0;
  TagReply reply;
  kolo_rich_metadata_edit(kAudio, sizeof kAudio,
                          request.isEmpty() ? &kEmpty : reinterpret_cast<const uint8_t*>(request.constData()),
                          static_cast<uint64_t>(request.size()), collectTagReply, &reply);
  const QVariantMap report = toVariantMap(reply.report);
  if (report.value("ok").toBool()) return {};
  const QString error = report.value("error").toString();
  return error.isEmpty() ? QStringLiteral("The artwork was refused.") : error;
}

}  // namespace

FileResult loadArtworkImage(const QString& path, const CancelFlagRef& cancel) {
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile() || info.size() < 1 || info.size() > kMaxImageBytes)
    return FileResult::failure(kChooseImage);
  errno = 0;
  // Opened without following a link or blocking on a FIFO swapped in after the check.
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return FileResult::failure(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
  QByteArray bytes(kMaxImageBytes + 1, Qt::Uninitialized);
  const auto read = file->readHead(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  if (!read) return FileResult::failure(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
  bytes.truncate(static_cast<qsizetype>(*read));
  // A file swapped or grown after the size check is held to the same bounds.
  if (bytes.isEmpty() || bytes.size() > kMaxImageBytes) return FileResult::failure(kChooseImage);
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);

  static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
  const QVariantMap item{{"mime", bytes.startsWith(kPngSignature) ? "image/png" : "image/jpeg"},
                         {"type", 3},
                         {"description", QString()},
                         {"data", QString::fromLatin1(bytes.toBase64())},
                         {"readOnly", false}};
  if (const QString refusal = tagLibraryRefusal(item); !refusal.isEmpty()) return FileResult::failure(refusal);
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (QImage::fromData(bytes).isNull())
    return FileResult::failure(QStringLiteral("The artwork could not be decoded as an image."));
  FileResult result;
  result.ok = true;
  result.item = item;
  return result;
}

FileResult extractArtworkFile(const QVariantMap& item, const QString& destination, const CancelFlagRef& cancel) {
  const QFileInfo target(destination);
  if (target.exists() || target.isSymLink() || !target.absoluteDir().exists())
    return FileResult::failure(QStringLiteral("Choose a new artwork filename in an existing folder."));
  const QByteArray text = item.value("data").toString().toLatin1();
  if (text.size() > kMaxExtractBase64) return FileResult::failure(QStringLiteral("Artwork exceeds extraction bounds."));
  const QByteArray bytes = QByteArray::fromBase64(text);
  if (bytes.isEmpty() || bytes.size() > kMaxExtractBytes)
    return FileResult::failure(QStringLiteral("No extractable picture bytes."));

  StagingFile staged(target.absolutePath(), QStringLiteral(".sonmill-artwork-"), QStringLiteral(".tmp"));
  if (!staged.isOpen()) return FileResult::failure(staged.errorText());
  for (qint64 offset = 0; offset < bytes.size(); offset += kWriteUnit) {
    if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
    if (!staged.write(QByteArrayView(bytes).sliced(offset, std::min(kWriteUnit, bytes.size() - offset))))
      return FileResult::failure(staged.errorText());
  }
  if (!staged.sync() || cancelRequested(cancel))
    return FileResult::failure(QStringLiteral("Artwork extraction failed or cancelled."), cancelRequested(cancel));
  if (!staged.publish(target.absoluteFilePath()))
    return FileResult::failure(QStringLiteral("Cannot publish artwork without overwriting an existing file."));
  FileResult result;
  result.ok = true;
  result.outputPath = target.absoluteFilePath();
  return result;
}

}  // namespace sonmill
