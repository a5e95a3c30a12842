// "--inspect-update-repair=ROOT": whether an interrupted update's retained
// data may be restored onto this user's destinations, as one JSON line.
#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

namespace kolo::qtquick {

// The lock on the event of `root`, tried once and never broken by age; null
// with the reason in `error` when the root is not an existing, unlinked
// folder named by its canonical path, or another process holds the event.
std::unique_ptr<QLockFile> acquireUpdateRepairLock(const QString& root, QString* error);

// What the inspection needs of the update transaction.
struct UpdateTransactionChecks {
  // True when a handed-off transaction in `root` matches its data snapshot.
  std::function<bool(const QString& root, QString* error)> inspectInterruptedUpdate;
  // The transaction's "previousDataPath".
  std::function<QString(const QString& root)> previousDataPath;
};

struct UpdateRepairVerdict {
  bool dataVerified = false;
  bool destinationsVerified = false;
  QString error;
  QString destinationsError;
};

// Runs the inspection on the option's raw value, holding the event lock
// throughout; the identity of the run must be set (the destinations use it).
UpdateRepairVerdict inspectUpdateRepair(const QString& rootText, const UpdateTransactionChecks& checks);

// The verdict as one compact JSON object with keys in alphabetical order.
QByteArray updateRepairVerdictLine(const UpdateRepairVerdict& verdict);

// Prints the verdict line and returns the exit status: 0 when the data was
// verified, else 2.
int runUpdateRepairInspection(const QString& rootText, const UpdateTransactionChecks& checks);

}  // namespace kolo::qtquick
