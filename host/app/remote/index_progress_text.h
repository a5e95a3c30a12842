// The one-line progress text of the song index, shown by the operator window
// and sent to singers while the library is being indexed.
#pragma once

#include <QString>

#include <cstdint>

namespace kolo::qtquick {

QString indexProgressText(bool indexing, uint64_t processed, uint64_t total, const QString& status);

}  // namespace kolo::qtquick
