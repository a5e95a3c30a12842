// The local host label that is advertised as "<name>.local".
#pragma once

#include <QString>

namespace kolo::qtquick {

// Trimmed, lower case, without a ".local" suffix, 1 to 63 of a-z, 0-9 and
// inner hyphens; empty when the text is no such label.
QString normalizeLocalName(const QString& text);

}  // namespace kolo::qtquick
