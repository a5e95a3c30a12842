// Names of profiles and venues as they are stored and shown.
#pragma once

#include <QString>

namespace kolo::qtquick {

inline constexpr int kDisplayNameLength = 80;

// The first 80 UTF-16 units (never half a pair), U+0000-U+001F and U+007F
// removed, trimmed; `fallback` unchanged when nothing is left.
QString cleanDisplayName(const QString& text, const QString& fallback);

}  // namespace kolo::qtquick
