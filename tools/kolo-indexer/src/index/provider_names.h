// Provider codes as the song table and the search keys read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::index {

// Trimmed text of 1 to 3 ASCII letters or digits, upper-cased; nullopt otherwise.
std::optional<std::string> parse_provider_code(std::string_view text);

struct NameAndCode {
  std::string name;
  std::optional<std::string> code;
};
// A bracketed catalogue code at the start or end of a file stem.
NameAndCode code_from_name(std::string_view stem);

// Names of the catalogue providers whose code equals the given one.
std::vector<std::string> catalog_names(std::string_view code);

}  // namespace kolo::index
