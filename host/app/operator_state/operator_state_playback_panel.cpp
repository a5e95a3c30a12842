// The views of the playback panel's focal surfaces: one flag pair that both
// surfaces follow, kept exclusive; a view already shown changes nothing.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::showLyrics() {
  if (!equalizerVisible_ && !remoteRequestsVisible_) return;
  equalizerVisible_ = false;
  remoteRequestsVisible_ = false;
  status_.status = QStringLiteral("Playback lyrics visible");
  emit changed();
}

void KoloQtQuickOperatorState::showEqualizer() {
  if (equalizerVisible_ && !remoteRequestsVisible_) return;
  equalizerVisible_ = true;
  remoteRequestsVisible_ = false;
  status_.status = QStringLiteral("15 band EQ visible");
  emit changed();
}

}  // namespace kolo::qtquick
