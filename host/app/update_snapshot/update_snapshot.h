// A private snapshot folder of the operator's data, with a receipt listing
// each component's size and SHA-256 so a repair can prove it intact.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace kolo::update_snapshot {

// Component name to bytes; QString order is UTF-16 code-unit order.
using SnapshotComponents = QMap<QString, QByteArray>;

inline constexpr qint64 kSnapshotSourceMaxBytes = 33554432;
inline constexpr qint64 kSnapshotMaxBytes = 67108864;
inline constexpr int kSnapshotMaxComponents = 32;

// Reads a regular file (never through a link) of at most 32 MiB, whole.
bool readSnapshotSource(SnapshotComponents& components, const QString& name, const QString& path);
// Owner-only, written in full and committed.
bool writeSnapshotFile(const QString& folder, const QString& name, const QByteArray& bytes);

// The kept snapshot folder in `root`/"update-data-snapshots", or empty and
// the reason.
QString allocateUpdateSnapshot(const QString& root, const QString& version, const SnapshotComponents& components,
                               QString& message);
bool validateUpdateSnapshot(const QString& folder, const QString& expectedVersion, QString& message);

}  // namespace kolo::update_snapshot
