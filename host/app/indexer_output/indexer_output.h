// The indexer child's standard output: line assembly across reads and the
// meaning of one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::indexer_output {

// An unterminated line longer than this means the child has gone wrong.
inline constexpr size_t kMaxPendingBytes = 65536;

// Collects bytes until line feeds end them. Lines come out trimmed of the
// white space around them, so a carriage return before the feed is dropped.
class LineAssembler {
 public:
  // Appends one read and returns the lines it completed, in order.
  std::vector<std::string> feed(std::string_view bytes);
  // Bytes received that no line feed has ended yet.
  size_t pendingBytes() const { return pending_.size(); }
  bool oversized() const { return pending_.size() > kMaxPendingBytes; }
  void clear() { pending_.clear(); }

 private:
  std::string pending_;
};

// Leading and trailing space, tab, line feed, vertical tab, form feed and
// carriage return removed.
std::string_view trimLine(std::string_view line);

enum class LineKind { Other, Updated, Progress, Failed };

struct IndexerLine {
  LineKind kind = LineKind::Other;
  // Progress only; percent is -1 when the object or its percent is unusable.
  int percent = -1;
  uint64_t processed = 0;
  uint64_t total = 0;
  std::string status;
};

// Reads one trimmed line: "UPDATED..." , "PROGRESS\t{json}", exactly "FAILED".
IndexerLine parseIndexerLine(std::string_view line);

// A progress line the host shows: 0..99 and a status to show.
inline bool isShownProgress(const IndexerLine& line) {
  return line.kind == LineKind::Progress && line.percent >= 0 && line.percent <= 99 && !line.status.empty();
}

}  // namespace kolo::indexer_output
