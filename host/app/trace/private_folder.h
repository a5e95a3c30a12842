// Folders for logs and reports, which hold singer names and request identities:
// owner-only (0700), and in the shared temporary folder never a link or
// someone else's folder.
#pragma once

#include <QString>

// Creates `path` with its parents; the folder itself is made 0700, and an
// existing one of ours is narrowed to 0700. False when it cannot be made.
bool createLogFolder(const QString& path);

// Makes `path` (whose parent exists) as a 0700 folder of this user; false when
// it is a link, not a folder, or owned by someone else.
bool makeOwnedPrivateFolder(const QString& path);

// "Kolo-<uid>" in the temporary folder, made as above; empty when refused.
QString perUserTemporaryFolder();
