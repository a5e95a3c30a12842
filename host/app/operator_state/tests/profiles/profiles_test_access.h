// Reaches the operator state's settings records for the profile tests.
#pragma once

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  OperatorSettingsRecords& settings() { return state_.settings_; }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick
