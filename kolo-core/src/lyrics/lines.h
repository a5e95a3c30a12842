// Line splitting, numbers and small text helpers shared by the lyric parsers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::lyrics {

inline constexpr const char* kInputTooLarge = "Lyric input exceeds byte limit";
inline constexpr const char* kNotUtf8 = "Lyrics require decoded UTF-8 without NUL";
inline constexpr const char* kLineTooLong = "Lyric line exceeds limit";
inline constexpr const char* kInvalidNumber = "Invalid lyric number";

// The size and encoding checks every text kind starts with; null when fine.
const char* check_lyric_text(std::string_view text);

// Lines without their breaks (LF, CR or CRLF); a leading BOM is skipped.
std::vector<std::string_view> split_lyric_lines(std::string_view text);

// Calls `piece` for each run between breaks, and `on_break` at each break.
template <class Piece, class Break>
void for_each_line_piece(std::string_view text, Piece&& piece, Break&& on_break) {
  size_t begin = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    piece(text.substr(begin, i - begin));
    on_break();
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) piece(text.substr(begin));
}

// Exactly an optional '-' and ASCII digits, within signed 64 bits.
std::optional<int64_t> read_lyric_number(std::string_view text);
int64_t require_lyric_number(std::string_view text);

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view text);
std::string_view trim_leading_blanks(std::string_view text);
std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);

}  // namespace kolo::lyrics
