#include "bundle/cdg_frame_provider.h"

#include <QMutexLocker>

CdgFrameProvider::CdgFrameProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CdgFrameProvider::requestImage(const QString&, QSize* size, const QSize&) {
  const QMutexLocker lock(&mutex_);
  if (size) *size = frame_.size();
  return frame_;
}

void CdgFrameProvider::setFrame(const QImage& frame) {
  const QMutexLocker lock(&mutex_);
  frame_ = frame;
}
