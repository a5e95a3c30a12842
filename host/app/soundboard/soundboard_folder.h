#pragma once

#include <QString>

namespace kolo::qtquick {

// The folder of custom soundboard clips: under the self-check data root when
// one is set, else inside the user's music folder.
QString defaultSoundboardFolder();

}  // namespace kolo::qtquick
