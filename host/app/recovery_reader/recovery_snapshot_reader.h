// Reads one saved event recovery snapshot ("event-recovery.json" or its
// backup) and hands it over only when it is whole, at most 32 MiB, a JSON
// object and accepted by the recovery validation.
#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace kolo::qtquick {

inline constexpr qint64 kRecoverySnapshotSizeLimit = 33554432;

using RecoverySnapshotValidator = std::function<bool(const QJsonObject&)>;

// True with `snapshot` replaced by the file's top-level object; false leaves
// `snapshot` exactly as it was, so the caller can try the backup into it.
// Only regular files are read: a FIFO or device under the name is refused
// without blocking.
bool readRecoverySnapshotFile(const QString& path, QJsonObject& snapshot,
                              const RecoverySnapshotValidator& validateRecoverySnapshot);

}  // namespace kolo::qtquick
