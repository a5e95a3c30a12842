// Which CD+G screens are asked for and which are worth showing.
#pragma once

#include "cdg/cdg_playback.h"

namespace kolo::qtquick {

// The 1/30 s slot of a song time: at most 30 requests per second of song time.
int cdgSlotFor(double milliseconds);

// A screen with plausible geometry and enough drawn on it: at least one
// pixel in 80 differs from the screen's most frequent colour.
bool cdgFramePublishable(const KoloCdgPlayback::Frame& frame);

}  // namespace kolo::qtquick
