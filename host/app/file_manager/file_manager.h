#pragma once
// Shows files and folders in the desktop's file manager: one
// org.freedesktop.FileManager1.ShowItems request with every target, or, where
// no file manager answers, each distinct folder opened once (never one player
// per file).
#include <QStringList>

namespace kolo::qtquick {

void showInFileManager(const QStringList& targets);

// The folders opened when no file manager answers, in first-seen order: a
// folder target is itself, a file's is the one it is in.
QStringList distinctFolders(const QStringList& targets);

}  // namespace kolo::qtquick
