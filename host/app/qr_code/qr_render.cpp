#include "qr_code/qr_render.h"

#include <QGuiApplication>
#include <QPainter>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cstring>

namespace kolo::qtquick {
namespace {

constexpr int kQuietZone = 4;
constexpr QRgb kDark = 0xff000000;
constexpr QRgb kLight = 0xffffffff;

void drawText(QPainter& painter, int pixelSize, int weight, const QRect& box, int flags, const QString& text) {
  QFont font(QGuiApplication::font().family());
  font.setPixelSize(pixelSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  painter.setFont(font);
  painter.drawText(box, flags, text);
}

}  // namespace

QImage renderQrImage(const QString& text, int targetPixels) {
  // The encoder stops at a NUL byte and would draw a shorter address.
  if (text.isEmpty() || text.size() > kQrTextLimit || text.contains(QChar(0))) return {};
  const QByteArray bytes = text.toUtf8();
  std::optional<qrcodegen::QrCode> code;
  try {
    code = qrcodegen::QrCode::encodeText(bytes.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
  } catch (const qrcodegen::data_too_long&) {
    return {};
  }
  const int modules = code->getSize();
  const int span = modules + 2 * kQuietZone;
  const int scale = std::max(1, std::clamp(targetPixels, 128, 2048) / span);
  const int side = span * scale;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(kLight);
  std::vector<QRgb> row(static_cast<size_t>(side));
  for (int y = 0; y < modules; ++y) {
    std::fill(row.begin(), row.end(), kLight);
    for (int x = 0; x < modules; ++x) {
      if (code->getModule(x, y)) std::fill_n(row.begin() + (kQuietZone + x) * scale, scale, kDark);
    }
    for (int line = 0; line < scale; ++line) {
      std::memcpy(image.scanLine((kQuietZone + y) * scale + line), row.data(), row.size() * sizeof(QRgb));
    }
  }
  return image;
}

QImage renderQrPlacard(const QString& url) {
  if (url.isEmpty()) return {};
  QImage placard(1600, 2000, QImage::Format_RGB32);
  placard.fill(Qt::white);
  QPainter painter(&placard);
  painter.setPen(Qt::black);
  const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
  drawText(painter, 80, 700, QRect(100, 100, 1400, 240), centred | Qt::TextWordWrap,
           QStringLiteral("Scan to request a song"));
  const QImage code = renderQrImage(url, 1200);
  if (!code.isNull()) painter.drawImage(QPoint((1600 - code.width()) / 2, 380), code);
  drawText(painter, 42, 400, QRect(100, 1610, 1400, 160), centred | Qt::TextWordWrap, url);
  drawText(painter, 42, 400, QRect(100, 1810, 1400, 100), centred, QStringLiteral("Join the venue Wi-Fi \u2022 Kolo"));
  return placard;
}

void drawQrPlacard(QPainter& painter, const QRect& target, const QString& url) {
  const QImage placard = renderQrPlacard(url);
  if (placard.isNull()) return;
  const QSize size = placard.size().scaled(target.size(), Qt::KeepAspectRatio);
  const QPoint centre = target.center();
  painter.drawImage(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2), size), placard);
}

}  // namespace kolo::qtquick
