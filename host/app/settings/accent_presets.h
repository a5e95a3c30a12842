// Named accent colours and the animation modes, shared by the settings store,
// the portable settings document and the profile settings check.
#pragma once

#include <QString>

namespace kolo::qtquick {

// The preset colour of the trimmed name (exact match), else `fallback`.
QString accentPresetColor(const QString& name, const QString& fallback);
// The preset whose colour equals `color` upper-cased (not trimmed); "blue" when none.
QString accentPresetName(const QString& color);
// The trimmed text when it is one of the five modes (exact match), else "subtle".
QString normalizeAnimationMode(const QString& text);

}  // namespace kolo::qtquick
