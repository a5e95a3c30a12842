#include <QCoreApplication>
#include <QProcess>

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::openSessionVault() {
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--session-vault-window")});
}

}  // namespace kolo::qtquick
