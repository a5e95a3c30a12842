// Stand-ins of the media preparation that the transport calls when a song
// is loaded or moved; the media preparation completes them in place.
#include "operator_state/operator_state.h"

namespace kolo::qtquick {

void KoloQtQuickOperatorState::prepareLyricTimeline() {}

}  // namespace kolo::qtquick
