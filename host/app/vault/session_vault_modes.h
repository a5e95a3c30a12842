#pragma once
// The two start-up modes of the encrypted session vault ("--session-vault",
// "--session-vault-window"). The vault itself is not built yet: both report
// that they did not handle the run, so the start goes on.
#include <QStringList>

namespace kolo::qtquick {

struct SessionVaultModeResult {
  bool handled = false;
  int exitStatus = 0;
};

SessionVaultModeResult runSessionVaultAction(const QStringList& arguments);
SessionVaultModeResult runSessionVaultWindow(const QStringList& arguments);

}  // namespace kolo::qtquick
