// The one queue request held back until the operator confirms a duplicate
// song: a newer request replaces it, confirming runs it once.
#pragma once

#include <functional>

namespace kolo::qtquick {

class HeldQueueAction {
 public:
  void hold(std::function<void()> action) { action_ = std::move(action); }
  bool isHeld() const { return static_cast<bool>(action_); }
  // Takes the action out first, so a confirmation from inside it finds none.
  void confirm() {
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }
  void cancel() { action_ = nullptr; }

 private:
  std::function<void()> action_;
};

}  // namespace kolo::qtquick
