#include "updates/update_transaction.h"

namespace kolo::qtquick {

bool inspectInterruptedUpdate(const QString& root, QString* error) {
  (void)root;
  if (error) *error = QStringLiteral("No update transaction was handed off for installation");
  return false;
}

QJsonObject readUpdateTransaction(const QString& root) {
  (void)root;
  return {};
}

}  // namespace kolo::qtquick
