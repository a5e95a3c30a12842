// Reaches the operator state's settings records and effective colours for the
// theme tests.
#pragma once

#include "operator_state/operator_state.h"

namespace kolo::qtquick {

class OperatorStateTestAccess {
 public:
  explicit OperatorStateTestAccess(KoloQtQuickOperatorState& state) : state_(state) {}

  OperatorSettingsRecords& settings() { return state_.settings_; }
  QVariantMap skinColors() const { return state_.appearance_.skinColors; }
  void refreshEffectiveSkinColors() { state_.refreshEffectiveSkinColors(); }

 private:
  KoloQtQuickOperatorState& state_;
};

}  // namespace kolo::qtquick
