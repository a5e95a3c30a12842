#include "updates/update_controller.h"

void KoloUpdateController::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  emit changed();
}

void KoloUpdateController::setChannel(const QString& channel) {
  if (channel_ == channel) return;
  channel_ = channel;
  emit changed();
}
