#include "indexer_output/indexer_output.h"

#include "json/json.h"

#include <cmath>
#include <limits>

namespace kolo::indexer_output {
namespace {

bool isTrimmedSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int integralPercent(const json::Value& value) {
  if (value.is_number_integer()) {
    const auto wide = value.get<int64_t>();
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      return -1;
    return wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()
               ? -1
               : static_cast<int>(wide);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return -1;
    return static_cast<int>(d);
  }
  return -1;
}

// Counts are read loosely: whole numbers, fractions cut, anything else 0.
uint64_t count(const json::Value& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  if (value.is_number_integer()) return 0;  // negative
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (!std::isfinite(d) || d < 0) return 0;
    return d >= 18446744073709551615.0 ? std::numeric_limits<uint64_t>::max() : static_cast<uint64_t>(d);
  }
  return 0;
}

}  // namespace

std::vector<std::string> LineAssembler::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n', start)) {
    pending_.append(bytes.substr(start, end - start));
    lines.emplace_back(trimLine(pending_));
    pending_.clear();
    start = end + 1;
  }
  pending_.append(bytes.substr(start));
  return lines;
}

std::string_view trimLine(std::string_view line) {
  while (!line.empty() && isTrimmedSpace(line.front())) line.remove_prefix(1);
  while (!line.empty() && isTrimmedSpace(line.back())) line.remove_suffix(1);
  return line;
}

IndexerLine parseIndexerLine(std::string_view line) {
  IndexerLine parsed;
  if (line.starts_with("UPDATED")) {
    parsed.kind = LineKind::Updated;
  } else if (line == "FAILED") {
    parsed.kind = LineKind::Failed;
  } else if (line.starts_with("PROGRESS\t")) {
    parsed.kind = LineKind::Progress;
    const auto document = json::read_document(line.substr(9));
    if (!document || !document.value->is_object()) return parsed;
    const json::Value& object = *document.value;
    if (const auto it = object.find("percent"); it != object.end()) parsed.percent = integralPercent(*it);
    if (const auto it = object.find("processed"); it != object.end()) parsed.processed = count(*it);
    if (const auto it = object.find("total"); it != object.end()) parsed.total = count(*it);
    if (const auto it = object.find("status"); it != object.end() && it->is_string())
      parsed.status = it->get<std::string>();
  }
  return parsed;
}

}  // namespace kolo::indexer_output
