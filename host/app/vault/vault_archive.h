#pragma once
// Packing a session history file or a finalized recording bundle into one
// vault archive, and unpacking a downloaded one. Both throw VaultError.
#include <QIODevice>
#include <QString>
#include <QTemporaryFile>

namespace kolo::vault {

// On success `staging` (unopened before) holds the archive, open at offset 0.
void writeVaultArchive(const QString& source, QTemporaryFile& staging, const QString& kind);
// `archive` is open for reading and seekable; `destination` appears whole or not at all.
void readVaultArchive(QIODevice& archive, const QString& destination);

}  // namespace kolo::vault
