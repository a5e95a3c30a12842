#pragma once
// The update transaction an installer hands off. No installer exists yet, so
// there is never a transaction to inspect.
#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

// True when a handed-off transaction in `root` matches its data snapshot.
bool inspectInterruptedUpdate(const QString& root, QString* error);

// "update-transaction.json" of `root`; empty when there is none.
QJsonObject readUpdateTransaction(const QString& root);

}  // namespace kolo::qtquick
