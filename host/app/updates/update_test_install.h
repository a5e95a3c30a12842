#pragma once
// Installs the update system's own test package into a test root with a
// receipt, so the whole chain can run without touching the program.
#include <QString>

namespace kolo::qtquick {

// True and the installed payload's path, or false and the reason.
bool installTestUpdatePayload(const QString& downloadedPath, const QString& testRoot, const QString& version,
                              const QString& expectedSha256, QString* installedPath, QString* error);

}  // namespace kolo::qtquick
