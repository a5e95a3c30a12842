#include "qr_code/qr_image_provider.h"

#include "qr_code/qr_render.h"

QImage KoloQrImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  const int target = requestedSize.width() > 0 ? requestedSize.width() : 1024;
  const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(id.toUtf8()));
  QImage image = kolo::qtquick::renderQrImage(text, target);
  if (size) *size = image.size();
  return image;
}
