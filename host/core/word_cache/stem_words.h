// Words of a file-name stem without allocating per word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

// Fills `words` with the distinct lower-cased words of the path's stem, in
// ascending order, as views into `lowered`; false when the name holds more
// than 128 words.
bool stemWords(std::string_view path, std::string& lowered, std::vector<std::string_view>& words);

}  // namespace kolo::core
