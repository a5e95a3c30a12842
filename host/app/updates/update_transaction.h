#pragma once
// "update-transaction.json", the durable trace of an update handed over to an
// outside installer: read and validated, confirmed after the first healthy
// start of the new version, and inspected before a repair. A record that
// fails its checks is never rewritten or deleted.
#include "json/json.h"

#include <QString>

namespace kolo::qtquick {

QString updateTransactionPath(const QString& folder);

// The valid record in `folder`; an empty object with no message when there
// is none, with the reason when one stands but cannot be used.
kolo::json::Value readUpdateTransaction(const QString& folder, QString* message = nullptr);

// A text member of a record; empty for any other type.
QString updateTransactionText(const kolo::json::Value& record, const char* key);

// Owner-only, compact, with a fresh "updatedAt"; other keys are kept as given.
bool writeUpdateTransaction(const QString& folder, kolo::json::Value record, QString* message);

// True once a pending record of `runningVersion` is confirmed, or when none is pending.
bool confirmUpdateStartup(const QString& folder, const QString& runningVersion, QString* message);

// True when the pending hand-over in `root` is bound to an intact snapshot.
bool inspectInterruptedUpdate(const QString& root, QString* error);

}  // namespace kolo::qtquick
