// JSON string encoding for every JSON text the core writes by hand.
#pragma once

#include <string>
#include <string_view>

namespace kolo::core {

// The body of a JSON string (no quotes): \b \t \n \f \r \" \\, other bytes
// below 0x20 as \u00XX, every other byte unchanged. Throws std::length_error
// on a native refusal (recorded).
std::string jsonEscapeCoreText(std::string_view text);

}  // namespace kolo::core
