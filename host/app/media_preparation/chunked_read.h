// A staged or resolved file read whole into memory in 64 KiB chunks, within a
// bound and stopping at once when cancelled.
#pragma once

#include "media_preparation/prepared_audio.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kolo::qtquick {

struct ChunkedReadTexts {
  QString cancelled;  // before a chunk, the flag was set
  QString failed;     // open, size, read error, empty chunk or past the bound
  QString tooLarge;   // the file is over the bound before reading; empty: `failed`
};

struct ChunkedRead {
  QByteArray bytes;
  QString error;
};

// An empty file is refused as `failed`. Final links are not followed.
ChunkedRead readFileInChunks(const QString& path, int64_t bound, const PreparationCancel& cancel,
                             const ChunkedReadTexts& texts);

}  // namespace kolo::qtquick
