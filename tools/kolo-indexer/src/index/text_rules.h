// Small text helpers shared by the index files and the walk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::index {

// Unsigned decimal with an optional leading "+", at most `max`.
std::optional<uint64_t> parse_unsigned(std::string_view text, uint64_t max);
inline constexpr std::string_view kNumberFault = "invalid unsigned decimal number";

// Fixed-point decimal with the given digits after the point.
std::string fixed(double value, int decimals);

// The file name without its last extension; the whole name when it has no dot
// or its only dot is the first character.
std::string_view file_stem(std::string_view path);
// The text after the last dot of the file name, or nullopt.
std::optional<std::string_view> file_extension(std::string_view path);

bool ascii_iequals(std::string_view a, std::string_view b);

// The "/"-separated components of a path, without empty and "." components.
std::vector<std::string_view> path_components(std::string_view path);
// Path order: component by component, each compared by its bytes.
bool path_less(std::string_view a, std::string_view b);
// The bytes as UTF-8, each invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

}  // namespace kolo::index
