#pragma once
// One vault action per run: the request file names it, the result is one
// line for standard output. Throws VaultError with the line for standard error.
#include <QByteArray>
#include <QString>

namespace kolo::vault {

// `sonmill`: the download device, the only role that may enrol, list, revoke and download.
QByteArray runVaultRequestFile(const QString& requestPath, bool sonmill);

}  // namespace kolo::vault
