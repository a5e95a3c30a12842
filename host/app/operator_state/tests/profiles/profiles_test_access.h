// Reaches the operator state's settings records for the profile tests.
#pragma once

#include "operator_state/operator_state.h"
#include "profiles/applied_profile_settings.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  OperatorSettingsRecords& settings() { return state_.settings_; }
  AppliedProfileSettings currentAppliedProfileSettings() const { return state_.currentAppliedProfileSettings(); }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick
