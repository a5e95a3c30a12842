// Number texts as the command parameters and stored reports carry them.
#pragma once

#include <optional>
#include <string_view>

namespace kolo::core {

// The "C" locale string-to-double conversion (leading white space, sign,
// decimal or 0x hexadecimal form), accepted only when it consumes the whole
// non-empty text and gives a finite value; refusals are recorded (kind 32).
std::optional<double> readNumberText(std::string_view text);

}  // namespace kolo::core
