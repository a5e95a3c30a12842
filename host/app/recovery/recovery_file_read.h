// Reading one recovery file whole, bounded so that an oversized file is
// recognised by its one extra byte.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kolo::qtquick {

inline constexpr qint64 kRecoveryReadLimit = 33554433;

// The first 32 MiB + 1 bytes of a regular file; nothing when it cannot be
// opened or read (errno tells why).
std::optional<QByteArray> readRecoveryFileBytes(const QString& path);

}  // namespace kolo::qtquick
