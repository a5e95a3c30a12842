// An event with its operator history and a one-call command runner.
#pragma once

#include "dispatch/dispatcher.h"
#include "history/operator_history.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace kolo::core::testing {

struct Dispatch {
  EventState state;
  OperatorHistory history;
  bool withHistory = true;

  OperationResult run(std::string operation,
                      std::initializer_list<std::pair<std::string, std::string>> parameters = {}) {
    OperationRequest request;
    request.operation = std::move(operation);
    for (const auto& [name, value] : parameters) request.parameters.emplace(name, value);
    return runCoreCommand(request, state, withHistory ? &history : nullptr);
  }
};

inline std::string field(const OperationResult& result, const std::string& key) {
  const auto it = result.fields.find(key);
  return it == result.fields.end() ? "<absent>" : it->second;
}

}  // namespace kolo::core::testing
