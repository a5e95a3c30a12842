// Worker-thread checks of music files: the folder scan of an import and the
// check of one track. Results are maps for the GUI thread.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace kolo::music {

// Trimmed; a local file address becomes its path.
QString fillerLocalPath(const QString& pathOrAddress);
QStringList supportedAudioNameFilters();
bool isSupportedFillerExtension(const QString& suffix);
// {"tracks": absolute paths} or {"error": ...}; stops at the playlist limit.
QVariantMap scanFillerFolder(const QString& folder, const std::function<bool()>& cancelled);
// {"path": absolute path} or {"error": ...}; takes a path or a file address.
QVariantMap checkFillerTrack(const QString& pathOrAddress);

}  // namespace kolo::music
