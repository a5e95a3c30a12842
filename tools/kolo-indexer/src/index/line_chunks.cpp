#include "index/line_chunks.h"

#include "index/parallel.h"

#include <algorithm>
#include <utility>

namespace kolo::index {

namespace {
constexpr size_t kMinChunkBytes = 1 << 20;
}  // namespace

std::vector<LineChunk> split_lines(std::string_view text, size_t workers) {
  const size_t target = std::max(kMinChunkBytes, text.size() / (4 * std::max<size_t>(workers, 1)) + 1);
  std::vector<LineChunk> chunks;
  while (!text.empty()) {
    size_t end = std::min(text.size(), target);
    if (end < text.size()) {
      const size_t lf = text.find('\n', end - 1);
      end = lf == std::string_view::npos ? text.size() : lf + 1;
    }
    chunks.push_back({text.substr(0, end), 0});
    text.remove_prefix(end);
  }
  run_tasks(chunks.size(), workers, [&](size_t i) {
    const std::string_view t = chunks[i].text;
    // Its line ends, and a last line without one.
    chunks[i].first_line = static_cast<uint64_t>(std::count(t.begin(), t.end(), '\n')) + (t.back() != '\n');
  });
  uint64_t lines = 0;
  for (auto& chunk : chunks) lines += std::exchange(chunk.first_line, lines);
  return chunks;
}

}  // namespace kolo::index
