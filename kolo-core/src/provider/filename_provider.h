// The bracketed provider group at the start or the end of a file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolo::provider {

struct FilenameGroup {
  std::string_view trimmed;         // the name trimmed of white space
  bool bracketed = false;           // one "[" before one "]", at the start or the end
  std::optional<std::string> code;  // the group's code when its text is one, unchecked against any list
  std::string_view display;         // the trimmed text outside the group
};

// Applies the file-name rules up to, but not including, the check that the
// code is known; the caller checks it against its own list.
FilenameGroup find_filename_group(std::string_view name);

}  // namespace kolo::provider
