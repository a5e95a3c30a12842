// Walks a TTA1 stream by its seek table and recognises the APEv2 and ID3v1
// tags that may follow the last frame.
#pragma once

#include "inspection/elementary_frames.h"

namespace sonmill {

// A failed walk returns the zero report with one sentence in `message`.
ElementaryFrameReport checkTtaStream(const kolo::core::RegularFile& file, qint64 start, const CancelFlagRef& cancel,
                                     QString& message);

}  // namespace sonmill
