// Whether a path the operator typed names an absolute location on this
// platform. Every check of an absolute media or export folder uses this one.
#pragma once

#include <string_view>

namespace kolo::core {

// True for a path, already trimmed, that starts at the root: a leading "/"
// here; a drive letter with a colon and a slash, or two slashes, on Windows.
bool isAbsoluteLocalPath(std::string_view path);

}  // namespace kolo::core
