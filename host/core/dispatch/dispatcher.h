// The core's command entry: an operation name with named text parameters runs
// one event-state command and answers with a reply. No exception leaves it.
#pragma once

#include "dispatch/operation.h"
#include "event/event_state.h"

#include <span>
#include <string_view>

namespace kolo::core {

class OperatorHistory;

// The 62 operation names the host knows, in their fixed order; the core
// answers the core group, performance_probe and, with an operator history,
// the operator_history_ group.
std::span<const std::string_view> coreOperationNames();

// Runs the command inside its own rejection scope and attaches the refusals
// recorded meanwhile as "primitiveDiagnostics".
OperationResult runCoreCommand(const OperationRequest& request, EventState& state,
                               OperatorHistory* history);

// The command without the rejection scope.
OperationResult dispatchCoreCommand(const OperationRequest& request, EventState& state,
                                    OperatorHistory* history);

}  // namespace kolo::core
