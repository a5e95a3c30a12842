#include "layout_model.h"

#include "dialog_fit.h"

#include <QScreen>
#include <QWindow>

namespace kolo::qtquick {

void KoloQtQuickLayoutModel::fitDialogToScreen(QObject* object) const {
  auto* window = qobject_cast<QWindow*>(object);
  if (!window || !window->screen()) return;
  const DialogFit fit = fitDialogGeometry(window->screen()->availableGeometry(), window->frameMargins(),
                                          window->minimumSize());
  window->setMinimumSize(fit.minimumSize);
  window->resize(fit.size);
  window->setFramePosition(fit.framePosition);
}

}  // namespace kolo::qtquick
