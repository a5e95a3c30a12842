#include "vault/session_vault_window.h"

namespace kolo::qtquick {

SessionVaultWindow::SessionVaultWindow(bool workbench, QObject* parent) : QObject(parent), workbench_(workbench) {}

bool SessionVaultWindow::openWindow() { return false; }

}  // namespace kolo::qtquick
