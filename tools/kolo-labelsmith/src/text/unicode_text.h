// Character-level helpers over UTF-8 text (characters are Unicode scalar values).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolo::text {

// The characters of the Unicode White_Space property.
bool is_white_space(char32_t c);

std::string_view trim_white_space(std::string_view text);
std::string_view trim_white_space_end(std::string_view text);

// Decodes well-formed UTF-8; ill-formed bytes become U+FFFD.
std::u32string to_chars(std::string_view text);
std::string to_utf8(std::u32string_view chars);

// True when the text holds U+0000..U+001F or U+007F..U+009F.
bool has_control(std::string_view text);

// Windows device names: CON, PRN, AUX, NUL, COM1-9, LPT1-9 (stem up to its first ".").
bool is_reserved_device_name(std::string_view name);

// Characters a file name may not hold: C0/C1 controls and " * / : < > ? \ |.
bool is_unsafe_filename_char(char32_t c);

}  // namespace kolo::text
