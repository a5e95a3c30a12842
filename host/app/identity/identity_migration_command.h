// "--migrate-calderine-identity", run after the general migration: brings the
// profile security store up to date and prints the completion line.
#pragma once

#include <QString>

namespace kolo::qtquick {

// `storePath` is the profile security store's path (profileSecurityPath with
// no preferred folder). Returns the exit status: 0 when done, 2 when the
// store cannot be opened, read or written (a sentence on stderr for an
// unreadable envelope).
int runIdentityMigrationCommand(const QString& storePath);

}  // namespace kolo::qtquick
