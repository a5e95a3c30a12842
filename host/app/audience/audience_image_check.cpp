#include "audience/audience_image_check.h"

#include "media/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace kolo::qtquick {
namespace {

// Opened once without following a link or blocking on a FIFO, then read
// through that same handle.
bool readableImage(const QString& path) {
  if (path.isEmpty()) return false;
  const std::optional<kolo::core::RegularFile> file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return false;
  QFile device;
  if (!device.open(file->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return false;
  QImageReader reader(&device);
  return !reader.read().isNull();
}

}  // namespace

QVariantMap checkAudienceImageFile(const QString& text) {
  const QString trimmed = text.trimmed();
  const QUrl url(trimmed, QUrl::TolerantMode);
  const QString path = url.isLocalFile() ? url.toLocalFile() : trimmed;
  const bool valid = readableImage(path);
  return {{QStringLiteral("valid"), valid},
          {QStringLiteral("path"), path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath()}};
}

}  // namespace kolo::qtquick
