// Sizes and bars of the lyric line item as free rules.
#pragma once

#include <QList>
#include <QRectF>

namespace kolo::qtquick {

// Rounded half away from zero, at least 1.
int lyricFontPixelSize(double pixelSize);

// The device pixel ratio lowered so no side passes 8192 pixels and the image
// stays within 32 MiB; `width` and `height` are at least 1.
double lyricRasterScale(double devicePixelRatio, double width, double height);

// Sorted by top then left; bars on one top that touch (within 0.1) merge.
QList<QRectF> mergeHighlightBars(QList<QRectF> bars);

}  // namespace kolo::qtquick
