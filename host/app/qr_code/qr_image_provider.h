#pragma once
// Answers "image://kolo-qr/<percent-encoded address>" with the address's QR
// code, as wide as requested (1024 px when no width is asked for).
#include <QQuickImageProvider>

class KoloQrImageProvider : public QQuickImageProvider {
 public:
  KoloQrImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
