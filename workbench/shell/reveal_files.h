// Shows files in the desktop's file manager: one ShowItems request with
// every file, or, where no file manager answers, each distinct folder once.
#pragma once

#include <QStringList>

namespace sonmill {

void revealInFileManager(const QStringList& paths);

// The folders opened when the file manager does not answer, in first-seen order.
QStringList distinctFolders(const QStringList& paths);

}  // namespace sonmill
