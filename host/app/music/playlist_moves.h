// Moving one playlist track to any row at once.
#pragma once

#include "music/playlists.h"

namespace kolo::music {

// The order and deck indices that one-row steps from `from` to `to` would
// leave, computed in one go; `toIndex` is the track's final row.
FillerTrackMove moveFillerTrackToState(int from, int to, int trackCount, int deckAIndex, int deckBIndex);

}  // namespace kolo::music
