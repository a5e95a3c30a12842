// Prefix and fuzzy search of an open generation under fixed work limits.
#pragma once

#include "index/open_generation.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kolo::index {

inline constexpr size_t kMaxQueryBytes = 1024;
inline constexpr uint64_t kTransitionBudget = 8000000;
inline constexpr size_t kMaxMatchedKeys = 500000;
inline constexpr size_t kMaxAutomatonStates = 10000;
inline constexpr uint64_t kMaxPostingEntries = 2000000;
inline constexpr std::string_view kWorkBudgetMessage = "index search work budget exceeded";

Error work_budget_exceeded();

// The work limits of one search call.
struct WorkLimits {
  uint64_t transitions = kTransitionBudget;
  size_t matched_keys = kMaxMatchedKeys;
  uint64_t posting_entries = kMaxPostingEntries;
  size_t threads = 0;  // 0: one per core; 1: the caller's thread alone
};

// Matched posting numbers in ascending order.
Result<std::vector<uint64_t>> search_core(const OpenGeneration& generation,
                                          std::string_view normalized, uint32_t distance,
                                          bool prefix, bool fuzzy, const WorkLimits& limits = {});
// Song ordinals of the posting numbers, in rank order.
Result<std::vector<uint32_t>> collect_ordinals(const OpenGeneration& generation,
                                               const std::vector<uint64_t>& numbers,
                                               std::optional<size_t> limit,
                                               const WorkLimits& limits = {});
Result<std::vector<uint32_t>> search(const OpenGeneration& generation, std::string_view query,
                                     uint32_t distance);
Result<uint64_t> count_matches(const OpenGeneration& generation, std::string_view query,
                               uint32_t distance, bool prefix);

}  // namespace kolo::index
