// Where the soundboard keeps its files. Every path is worked out afresh on
// each use, so a changed self-check data root takes effect at once.
#pragma once

#include <QString>

namespace kolo::qtquick {

// "soundboard-sets.json" under the self-check data root when one is set, else
// in the per-user application data folder.
QString soundboardSetsFilePath();

// The folder of custom clips: "custom-soundboard" under the self-check data
// root, else "Kolo Soundboard" in the user's music folder. Created (with its
// parents) on every call; a failure to create it is ignored.
QString defaultSoundboardFolder();

// The owner-only folder that holds cache copies of the built-in clips; created
// on the call, empty when it cannot be made.
QString soundboardCacheFolder();

}  // namespace kolo::qtquick
