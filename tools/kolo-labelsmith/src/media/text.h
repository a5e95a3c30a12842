// Character-level text helpers for reports: characters are Unicode scalar values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolo::media {

// Number of characters in valid UTF-8 text.
size_t char_count(std::string_view text);
// The first `limit` characters, never cutting inside one.
std::string cut_chars(std::string_view text, size_t limit);
// Text read from a file made safe for a report: invalid sequences become U+FFFD.
std::string lossy_utf8(std::string_view bytes);
// ASCII lower-casing; other bytes unchanged.
std::string ascii_lower(std::string_view text);
bool ascii_iequal(std::string_view a, std::string_view b);

}  // namespace kolo::media
