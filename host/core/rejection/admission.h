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

inline constexpr uint64_t kNameLimit = 128;        // operation and parameter names
inline constexpr uint64_t kValueLimit = 32768;     // parameter values

// A text of at most `limitBytes` bytes without NUL bytes (kind 31).
bool admitText(std::string_view text, uint64_t limitBytes);

// Whether a number parser that read `parsedLength` of `textLength` bytes and
// produced `value` consumed a non-empty text wholly into a finite value
// (kind 32).
bool admitNumberText(uint64_t textLength, uint64_t parsedLength, double value);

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
