// Test driver: runs the vault modes as a program would. KOLO_VAULT_TEST_ROLE
// "sonmill" takes the download-device role; children inherit it.
#include <QGuiApplication>

#include "vault/session_vault_modes.h"

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const bool sonmill = qEnvironmentVariable("KOLO_VAULT_TEST_ROLE") == QStringLiteral("sonmill");
  for (auto mode : {kolo::qtquick::runSessionVaultAction, kolo::qtquick::runSessionVaultWindow}) {
    const auto result = mode(QCoreApplication::arguments(), sonmill);
    if (result.handled) return result.exitStatus;
  }
  return 3;
}
