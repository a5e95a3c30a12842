#include "index/provider_names.h"

#include "index/text_rules.h"

namespace kolo::index {

std::optional<std::string> parse_provider_code(std::string_view text) {
  text = trim_unicode_space(text);
  if (text.empty() || text.size() > 3) return std::nullopt;
  std::string code;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    code.push_back(c);
  }
  return code;
}

// The built-in provider catalogue lives in the tag library; until the index
// links it, no code is recognised from a name and no provider name is known.
NameAndCode code_from_name(std::string_view stem) {
  return {std::string(trim_unicode_space(stem)), std::nullopt};
}

std::vector<std::string> catalog_names(std::string_view) { return {}; }

}  // namespace kolo::index
