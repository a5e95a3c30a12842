#include "qr_code/qr_image_provider.h"

QImage KoloQrImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  (void)id;
  (void)requestedSize;
  if (size) *size = QSize();
  return {};
}
