// UTF-8 validity as the native core library decides it.
#pragma once

#include <string_view>

namespace kolo::core {

// True when the native check accepts the bytes (the empty text included);
// nothing is recorded.
bool isValidUtf8(std::string_view text);

}  // namespace kolo::core
