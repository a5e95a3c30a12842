// Random read sizes through the line assembler must give the lines of one
// whole read, and every line must parse without fault.
#include "indexer_output/indexer_output.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint32_t seed = data[0] * 2654435761u + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  kolo::indexer_output::LineAssembler whole;
  const auto expected = whole.feed(bytes);
  kolo::indexer_output::LineAssembler pieces;
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = 1 + (seed >> 16) % 32;
    for (auto& line : pieces.feed(bytes.substr(at, length))) lines.push_back(std::move(line));
    at += length;
  }
  if (lines != expected || pieces.pendingBytes() != whole.pendingBytes()) std::abort();
  for (const auto& line : lines) {
    const auto parsed = kolo::indexer_output::parseIndexerLine(line);
    if (kolo::indexer_output::isShownProgress(parsed) && (parsed.percent < 0 || parsed.percent > 99)) std::abort();
  }
  return 0;
}
