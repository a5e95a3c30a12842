// The "state" reply: the whole event in one document.
#pragma once

#include "dispatch/operation.h"
#include "event/event_state.h"

#include <cstdint>
#include <string_view>

namespace kolo::core {

class OperatorHistory;

inline constexpr size_t kStateListLimit = 1000;

// "stopped", "playing", "paused", or "unknown" for any other number.
std::string_view playbackStatusName(uint32_t status);

// The "State captured" reply of the event and, when given, the operator
// history's counters.
OperationResult eventStateJson(const EventState& state, const OperatorHistory* history);

}  // namespace kolo::core
