// Pictures of the operator state that other components keep.
#include "operator_state/operator_state.h"

#include <QDir>
#include <QStandardPaths>

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::runtimeControlPath() {
  QString folder = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed();
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  return QDir(folder).filePath(QStringLiteral("runtime-control.json"));
}

}  // namespace kolo::qtquick
