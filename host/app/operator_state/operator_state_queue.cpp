// Queue, singer and published-row operations the frame wires. Stand-ins until
// the queue lands, except the status publication every feature relies on.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::publishChangedState() {
  if (status_.status == status_.publishedStatus) return;
  status_.publishedStatus = status_.status;
  emit statusChanged();
}

void KoloQtQuickOperatorState::refreshPublishedState() { emit changed(); }

void KoloQtQuickOperatorState::refreshSingerRowTimes() {}

void KoloQtQuickOperatorState::finishQueueDurationProbe(double, int) { durationProbePath_.clear(); }

}  // namespace kolo::qtquick
