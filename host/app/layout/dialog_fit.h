// Where a dialog goes when it is fitted to its screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace kolo::qtquick {

inline constexpr int kDialogScreenMargin = 20;

struct DialogFit {
  QSize minimumSize;   // never more than what fits
  QSize size;          // of the content, without the frame
  QPoint framePosition;  // the frame's outer top-left corner
};

// The framed window fills `availableGeometry` less kDialogScreenMargin on
// every side.
DialogFit fitDialogGeometry(const QRect& availableGeometry, const QMargins& frameMargins, const QSize& currentMinimum);

}  // namespace kolo::qtquick
