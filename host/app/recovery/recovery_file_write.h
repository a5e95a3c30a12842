// The one atomic write of recovery files, shared by the writer, the restore
// and the archives: replaced whole or not at all, owner-only.
#pragma once

#include <QByteArray>
#include <QString>

namespace kolo::qtquick {

// False with `message` set to the reason; true clears it.
bool writeRecoveryFileAtomically(const QString& path, const QByteArray& bytes, QString* message = nullptr);

}  // namespace kolo::qtquick
