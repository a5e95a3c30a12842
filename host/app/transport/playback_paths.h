// Small texts and path tests around playback that other features read.
#pragma once

#include <QString>

namespace kolo::transport {

// The suffix, lower-cased, is mp4, m4v, mov, mkv, webm or avi.
bool isVideoMediaPath(const QString& path);
// A drive letter with a colon and a slash, two leading slashes or
// backslashes, or a local absolute path ("/...").
bool isAbsoluteOrNetworkPath(const QString& text);

}  // namespace kolo::transport
