// Proof that data retained before an update belongs to the destinations the
// running program would repair.
#pragma once

#include <QMap>
#include <QSettings>
#include <QString>

namespace kolo::qtquick {

// The parent folder's canonical path joined with the file name, for an
// absolute, already clean path without NUL that is not a link and not an
// existing non-file; otherwise empty.
QString canonicalRepairDestination(const QString& path);

// `destinations` maps "eventRecovery", "portableSettings" and
// "profileSecurity" to the paths in use now. Stops at the first mismatch and
// names it in `error`.
bool verifyRetainedSourceLocations(const QString& previousDataFolder, const QMap<QString, QString>& destinations,
                                   const QSettings& settings, QString* error);

}  // namespace kolo::qtquick
