#pragma once
// Media files dropped on a singer: each admitted file is found in the song
// library or added to it. Runs on a worker; touches only the core.
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

struct kolo_core;

namespace kolo::queue {

// The core's import extensions, lower case.
QSet<QString> importExtensions();

// A URL (or its text) to a local path; a URL of another scheme keeps the
// item's text.
QString droppedItemPath(const QVariant& item);

// {"added": songs added to the library, "songIds": in path order}. Only
// regular, readable files that are not links and carry an import extension
// count; `isSongTextFile` decides for ".txt". `stop` ends the walk early.
QVariantMap importDroppedSongFiles(kolo_core* core, const QVariantList& paths, const QSet<QString>& extensions,
                                   const std::function<bool(const QString&)>& isSongTextFile,
                                   const std::function<bool()>& stop);

}  // namespace kolo::queue
