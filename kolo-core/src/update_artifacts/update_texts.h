// Texts that the update checks share.
#pragma once

#include <string_view>

namespace kolo::update_artifacts {

// One line feed at the very end of a text read from a file is not part of it.
inline std::string_view without_final_line_feed(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

// 64 lower-case hexadecimal digits, one final line feed ignored.
inline bool is_digest_text(std::string_view text) {
  text = without_final_line_feed(text);
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace kolo::update_artifacts
