#pragma once
// Latest CD+G frame for every "image://kolo-cdg/..." request. Playback stores
// frames from its own thread and the image loader reads them from another.
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class KoloCdgImageProvider : public QQuickImageProvider {
 public:
  KoloCdgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
  void setFrame(const QImage& frame);
  void clear();

 private:
  QMutex mutex_;
  QImage latest_;
};
