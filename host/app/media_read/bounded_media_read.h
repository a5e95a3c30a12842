// Reading a media file into memory on a lane thread: never more than a bound,
// never blocking on a FIFO or device, and ending early when cancelled.
// Results: {"ok": true, "bytes"}, or {"ok": false} with "cancelled": true or
// a "reason".
#pragma once

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <memory>

namespace kolo::qtquick {

// The bound every background read of songs, tracks and clips uses (256 MiB).
inline constexpr int64_t kMediaReadByteBound = 268435456;

// Music tracks, soundboard clips and the duration probe. Reasons: "open"
// (missing, not a regular file), "size" (over the bound), "short-read",
// "changed" (the file changed while it was read), "unreadable".
QVariantMap readMediaFileBounded(const QString& path, int64_t byteBound,
                                 const std::shared_ptr<std::atomic_bool>& cancel);

// Karaoke songs: as above, but a symbolic link is refused with the reason
// "Audio symlinks are not supported".
QVariantMap readPreparedAudioFile(const QString& path, int64_t byteBound,
                                  const std::shared_ptr<std::atomic_bool>& cancel);

}  // namespace kolo::qtquick
