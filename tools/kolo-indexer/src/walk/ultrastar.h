// Strict check of an UltraStar song text: header, every note line and the audio file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolo::indexer::ultrastar {

struct UltraStarHeader {
  std::string title;
  std::string artist;
  std::string audio;  // absolute canonical path
};

// The header of an acceptable song file, or nothing; never says why.
std::optional<UltraStarHeader> read_header(const std::string& path);

std::optional<int64_t> parse_whole(std::string_view text);
// Reads the next number of a note line at `pos` and moves past it.
std::optional<int64_t> next_note_number(std::string_view line, size_t& pos);
std::optional<double> parse_decimal(std::string_view text, int version_class, bool allow_minus);

}  // namespace kolo::indexer::ultrastar
