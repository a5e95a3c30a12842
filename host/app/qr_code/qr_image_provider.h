#pragma once
// Answers "image://kolo-qr/..." with the QR code of the singer page address.
// The address comes with remote access; until then the image is empty.
#include <QQuickImageProvider>

class KoloQrImageProvider : public QQuickImageProvider {
 public:
  KoloQrImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
