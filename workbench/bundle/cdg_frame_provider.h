// The CD+G frame the recording-bundle session shows as "image://cdg/frame/N".
#pragma once

#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class CdgFrameProvider : public QQuickImageProvider {
 public:
  CdgFrameProvider();

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
  void setFrame(const QImage& frame);

 private:
  QMutex mutex_;
  QImage frame_;
};
