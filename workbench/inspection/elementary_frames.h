// Walks the bare audio frames of MP2, AC-3, E-AC-3 and TTA files and says
// what lies behind the last whole frame.
#pragma once

#include "worker/file_result.h"

#include <QByteArrayView>
#include <QString>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

struct ElementaryFrameReport {
  bool framed = false;         // at least one frame and no failure
  bool id3v1Trailer = false;   // a 128-byte "TAG" trailer ends the file right after the frames
  bool trailingBytes = false;  // anything else follows the last whole frame
  bool apeTrailer = false;     // an APEv2 tag follows the frames (TTA only)
  qint64 endOffset = 0;        // first byte after the last whole frame
};

// Length of the frame whose header starts `header` (at least 7 bytes), 0
// when it is no frame header of `label`.
qint64 elementaryFrameLength(QByteArrayView header, const QString& label);

// A failed walk returns the zero report with one sentence in `message`.
ElementaryFrameReport checkElementaryFrames(const kolo::core::RegularFile& file, qint64 start, const QString& label,
                                            const CancelFlagRef& cancel, QString& message);

}  // namespace sonmill
