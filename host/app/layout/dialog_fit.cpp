#include "dialog_fit.h"

namespace kolo::qtquick {

DialogFit fitDialogGeometry(const QRect& availableGeometry, const QMargins& frameMargins, const QSize& currentMinimum) {
  const QRect target = availableGeometry.adjusted(kDialogScreenMargin, kDialogScreenMargin, -kDialogScreenMargin,
                                                  -kDialogScreenMargin);
  const QSize content = target.size() - QSize(frameMargins.left() + frameMargins.right(),
                                              frameMargins.top() + frameMargins.bottom());
  return {currentMinimum.boundedTo(content), content, target.topLeft()};
}

}  // namespace kolo::qtquick
