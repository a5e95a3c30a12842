// A text file cut into stretches of whole lines, to be read on several threads.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kolo::index {

struct LineChunk {
  std::string_view text;
  uint64_t first_line = 0;  // lines of the file before this stretch
};

// About four stretches per worker, none below 1 MiB; a text without bytes has none.
std::vector<LineChunk> split_lines(std::string_view text, size_t workers);

}  // namespace kolo::index
