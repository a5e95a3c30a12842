// Which CD+G screens are asked for and which are worth showing.
#pragma once

#include "cdg/cdg_playback.h"

#include <QString>

struct kolo_cdg_renderer;

namespace kolo::qtquick {

// The 1/30 s slot of a song time: at most 30 requests per second of song time.
int cdgSlotFor(double milliseconds);

// A screen with plausible geometry and enough drawn on it: at least one
// pixel in 80 differs from the screen's most frequent colour.
bool cdgFramePublishable(const KoloCdgPlayback::Frame& frame);

// A deep copy of the renderer's RGBA screen, or a null image when its
// geometry is impossible.
QImage copyCdgScreen(kolo_cdg_renderer* renderer);

// The still of a queued song's CD+G file is cached under its path, size and
// modification time, so a replaced file gets a new key.
QString cdgPreviewKey(const QString& path);
// A PNG data URL of the screen with most drawn at the sample times, or empty.
QString renderCdgPreviewStill(const QString& path);

}  // namespace kolo::qtquick
