#pragma once
// What "Show file" shows for a media path: the file when it exists, else the
// folder it should be in.
#include <QString>

namespace kolo::queue {

// The absolute file path when the file exists, else its folder's; empty for
// an empty path.
QString revealTarget(const QString& mediaPath);

}  // namespace kolo::queue
