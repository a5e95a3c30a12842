// Copies one data root of the earlier identity to the current one: staged
// beside the new root, every file verified, published with one rename.
#pragma once

#include <QString>

#include <functional>

namespace kolo::qtquick {

// True when done or nothing to do (no legacy root, or a new root already
// holding anything). The legacy root is never modified apart from its lock
// files; a failure leaves no staging folder behind.
bool migrateDataRoot(const QString& legacyRoot, const QString& newRoot, QString* error);

// The same, with `afterWalk` run between the walk and the copy (tests change
// files there).
bool migrateDataRoot(const QString& legacyRoot, const QString& newRoot, QString* error,
                     const std::function<void()>& afterWalk);

}  // namespace kolo::qtquick
