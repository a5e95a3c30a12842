// Moves a finished staging file to its final name without ever replacing a
// file that is already there.
#pragma once

#include <QString>

namespace sonmill {

// renameat2(RENAME_NOREPLACE), or link() and unlink() on a file system that
// refuses it. False when `destination` exists or the move fails.
bool publishWithoutReplacing(const QString& staged, const QString& destination);

}  // namespace sonmill
