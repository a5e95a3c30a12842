// What the music panel keeps outside the music section: its collapse, saved
// with the window layout, and where its pickers open.
#include <QDir>
#include <QStandardPaths>

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

QUrl KoloQtQuickOperatorState::fillerPickerFolder() const {
  const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return QUrl::fromLocalFile(home.isEmpty() ? QDir::rootPath() : home);
}

void KoloQtQuickOperatorState::setFillerPanelCollapsed(bool collapsed) {
  if (collapsed == settings_.layout.fillerPanelCollapsed) return;
  settings_.layout.fillerPanelCollapsed = collapsed;
  persistShellLayout();
  emit shellLayoutChanged();
}

}  // namespace kolo::qtquick
