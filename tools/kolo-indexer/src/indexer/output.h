// Every line and document the indexer writes, byte for byte.
#pragma once

#include "index/manifest.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::indexer {

using index::BuildStats;

// Progress lines are written only after a sweep command switched them on.
void set_progress_enabled(bool enabled);
void print_progress(uint64_t percent, uint64_t processed, uint64_t total, std::string_view status);

std::string progress_line(uint64_t percent, uint64_t processed, uint64_t total, std::string_view status);
std::string updated_line(const BuildStats& stats);
std::string published_note(const BuildStats& stats);
std::string build_result_line(const BuildStats& stats);

struct SearchRow {
  uint64_t ordinal;
  std::string label;
};
struct SearchReport {
  std::string query;  // normalised
  uint32_t distance = 0;
  double load_ms = 0;
  double search_ms = 0;
  uint64_t matches = 0;
  std::vector<SearchRow> results;
};
std::string search_document(const SearchReport& report);

struct BenchCase {
  std::string name;
  std::string query;
  uint32_t distance = 0;
  uint64_t prefix_matches = 0;
  uint64_t fuzzy_matches = 0;
  double prefix_ms = 0;
  double fuzzy_ms = 0;
};
std::string bench_document(const BuildStats& stats, const std::vector<BenchCase>& cases);

// Writes the text and flushes. A failed write or flush of standard output is
// remembered for stdout_written; the command goes on.
void emit(std::FILE* stream, std::string_view text);
// Forgets earlier failures of standard output, for a new command.
void reset_stdout_state();
// Whether every write and a final flush of standard output succeeded.
bool stdout_written();

}  // namespace kolo::indexer
