#include "lyrics/lines.h"

#include "lyrics/lyrics.h"
#include "lyrics/timeline.h"
#include "native/utf8.h"

#include <algorithm>
#include <charconv>

namespace kolo::lyrics {

const char* check_lyric_text(std::string_view text) {
  if (text.size() > KOLO_LYRICS_MAX_TEXT_BYTES) return kInputTooLarge;
  if (text.find('\0') != std::string_view::npos || !native::utf8_valid(text)) return kNotUtf8;
  return nullptr;
}

std::vector<std::string_view> split_lyric_lines(std::string_view text) {
  if (const char* message = check_lyric_text(text)) fail(message);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  // Each break closes a line, empty or not; text after the last break is one
  // more line only when it is not empty.
  for_each_line_piece(
      text,
      [&](std::string_view line) {
        if (line.size() > KOLO_LYRICS_MAX_LINE_BYTES) fail(kLineTooLong);
        lines.push_back(line);
      },
      [] {});
  return lines;
}

void sort_cues(std::vector<Cue>& cues) {
  std::stable_sort(cues.begin(), cues.end(),
                   [](const Cue& a, const Cue& b) { return a.start < b.start; });
}

std::optional<int64_t> read_lyric_number(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int64_t require_lyric_number(std::string_view text) {
  auto value = read_lyric_number(text);
  if (!value) fail(kInvalidNumber);
  return *value;
}

std::string_view trim_leading_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view trim_blanks(std::string_view text) {
  text = trim_leading_blanks(text);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace kolo::lyrics
