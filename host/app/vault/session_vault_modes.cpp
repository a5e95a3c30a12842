#include "vault/session_vault_modes.h"

namespace kolo::qtquick {

SessionVaultModeResult runSessionVaultAction(const QStringList& arguments) {
  (void)arguments;
  return {};
}

SessionVaultModeResult runSessionVaultWindow(const QStringList& arguments) {
  (void)arguments;
  return {};
}

}  // namespace kolo::qtquick
