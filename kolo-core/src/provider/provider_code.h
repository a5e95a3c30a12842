// Karaoke provider codes as the core library reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kolo::provider {

// 1 to 3 ASCII letters or digits after trimming Unicode white space, upper-cased.
std::optional<std::string> parse_code(std::string_view text);

}  // namespace kolo::provider
