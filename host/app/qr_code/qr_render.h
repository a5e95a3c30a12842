// QR codes of the singer page address: the bare code at a pixel target and
// the printable placard around it. Stateless, safe on any thread.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace kolo::qtquick {

constexpr int kQrTextLimit = 256;

// Null for empty text, more than 256 UTF-16 units, or text holding U+0000.
// The side is (modules + 8) × scale with scale = clamp(target, 128, 2048) /
// (modules + 8), at least 1.
QImage renderQrImage(const QString& text, int targetPixels);

// 1600 × 2000: heading, code, address and footer; null for an empty url.
QImage renderQrPlacard(const QString& url);

// The placard scaled into `target` keeping its shape, centred.
void drawQrPlacard(QPainter& painter, const QRect& target, const QString& url);

}  // namespace kolo::qtquick
