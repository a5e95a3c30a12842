#include "cdg/cdg_image_provider.h"

#include <QMutexLocker>

QImage KoloCdgImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  (void)id;  // every address names the latest frame; the id only forces a reload
  QImage frame;
  {
    QMutexLocker lock(&mutex_);
    frame = latest_;
  }
  if (size) *size = frame.size();
  if (!requestedSize.isEmpty() && !frame.isNull())
    frame = frame.scaled(requestedSize, Qt::KeepAspectRatio, Qt::FastTransformation);
  return frame;
}

void KoloCdgImageProvider::setFrame(const QImage& frame) {
  QMutexLocker lock(&mutex_);
  latest_ = frame;
}

void KoloCdgImageProvider::clear() {
  QMutexLocker lock(&mutex_);
  latest_ = QImage();
}
