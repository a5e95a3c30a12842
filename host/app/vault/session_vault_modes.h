#pragma once
// The two start-up modes of the encrypted session vault: "--session-vault"
// runs one action from a private request file, "--session-vault-window"
// opens the vault window. Either reports whether it handled the run.
#include <QStringList>

namespace kolo::qtquick {

struct SessionVaultModeResult {
  bool handled = false;
  int exitStatus = 0;
};

// `sonmill`: the download-device role (true in Kolo Sonmill).
SessionVaultModeResult runSessionVaultAction(const QStringList& arguments, bool sonmill);
SessionVaultModeResult runSessionVaultWindow(const QStringList& arguments, bool sonmill);

}  // namespace kolo::qtquick
