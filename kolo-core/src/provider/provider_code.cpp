#include "provider/provider_code.h"

#include "white_space/white_space.h"

namespace kolo::provider {

std::optional<std::string> parse_code(std::string_view text) {
  const std::string_view trimmed = white_space::trim(text);
  if (trimmed.empty() || trimmed.size() > 3) return std::nullopt;
  std::string code;
  for (char c : trimmed) {
    if (c >= 'a' && c <= 'z') {
      code.push_back(static_cast<char>(c - 'a' + 'A'));
    } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      code.push_back(c);
    } else {
      return std::nullopt;
    }
  }
  return code;
}

}  // namespace kolo::provider
