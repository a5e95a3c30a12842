#pragma once
// Showing media files on the desktop: the file when it exists, else the
// folder it should be in; all at once in the file manager.
#include <QString>
#include <QStringList>

namespace kolo::queue {

// The absolute file path when the file exists, else its folder's; empty for
// an empty path.
QString revealTarget(const QString& mediaPath);

// One org.freedesktop.FileManager1.ShowItems call with every target; when no
// file manager answers, each distinct folder is opened once.
void showInFileManager(const QStringList& targets);

}  // namespace kolo::queue
