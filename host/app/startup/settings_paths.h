// Where the portable settings document and the profile security store live.
// Both follow KOLO_PORTABLE_SETTINGS_PATH, and otherwise the identity in force
// when called (isolated runs change it before anything calls these).
#pragma once

#include <QString>

namespace kolo::qtquick {

// "kolo.json": the variable's absolute path when set, else "Kolo/kolo.json"
// below the generic data location, the application data location or this
// user's private temporary folder; empty when none of them is usable.
QString portableSettingsPath();

// "profile-security.kolo" beside the variable's file when set, else in the
// first non-empty of `preferredFolder`, the application data location, the
// application local data location and the home folder.
QString profileSecurityPath(const QString& preferredFolder = {});

}  // namespace kolo::qtquick
