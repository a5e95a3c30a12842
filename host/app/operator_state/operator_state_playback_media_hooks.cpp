// Stand-ins of the media preparation that the transport calls when a song
// is loaded or moved; the media preparation completes them in place.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

QString KoloQtQuickOperatorState::currentCdgPath() const { return playback_.currentCdgPath; }

void KoloQtQuickOperatorState::activateCurrentMediaBufferForPath(const QString&) {}

void KoloQtQuickOperatorState::prepareLyricTimeline() {}

void KoloQtQuickOperatorState::prepareCdgRenderer() {}

void KoloQtQuickOperatorState::requestCdgFrame(double) {}

}  // namespace kolo::qtquick
