// The folding data: table texts read once per process, then binary-searched.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kolo::unicode_fold {

struct PairEntry {
  uint32_t code_point;
  uint32_t value;
};

struct DecompositionEntry {
  uint32_t code_point;
  std::array<uint32_t, 4> slots;  // 0 = empty
};

// Table text readers. A line that does not yield its numbers throws
// std::runtime_error naming the table (`what`); the result is sorted.
std::vector<PairEntry> parse_pair_table(std::string_view text, const char* what);
std::vector<DecompositionEntry> parse_decomposition_table(std::string_view text);

// Look-ups in the built-in tables (each built on first use).
uint32_t combining_class(uint32_t code_point);
uint32_t simple_fold(uint32_t code_point);
// The full decomposition's code points, or an empty span when there is none.
std::span<const uint32_t> decomposition(uint32_t code_point);

}  // namespace kolo::unicode_fold
