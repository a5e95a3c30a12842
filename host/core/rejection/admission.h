// Admission wrappers not tied to one media service. Each records its refusals
// in the calling thread's rejection collector.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

// One link of an order: `id` is followed by `next` (0 ends the chain); the
// head has id 0.
struct OrderLink {
  int32_t id = 0;
  int32_t next = 0;
};

inline constexpr uint64_t kLinkedOrderMaxPairs = 100002;

// Resolves links sorted by id (the head first) into the ids in chain order.
// Nothing on a native refusal (recorded); throws std::runtime_error when the
// native output breaks its contract.
std::optional<std::vector<int32_t>> resolveLinkedOrder(std::span<const OrderLink> links);

// Decodes one escaped field of the song index track table. Throws
// std::invalid_argument "Invalid generation field" on a refusal (recorded).
std::string decodeGenerationField(std::string_view field);

}  // namespace kolo::core
