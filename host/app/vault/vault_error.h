#pragma once
// A vault action ends at its first failure with one message line; the
// routines of a run throw it and the runner prints it.
#include <QString>

namespace kolo::vault {

struct VaultError {
  QString message;
};

[[noreturn]] inline void failVault(const QString& message) { throw VaultError{message}; }

}  // namespace kolo::vault
