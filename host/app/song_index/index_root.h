// How the host reads an index root: the pointer, the generation folder and
// the manifest's summary.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kolo::qtquick {

inline constexpr qint64 kPointerMaxBytes = 4096;
inline constexpr qint64 kManifestMaxBytes = 1048576;

// The trimmed pointer when it matches "^generations/[0-9]+$"; empty otherwise.
QString validGenerationPointer(const QByteArray& bytes);
// The root and the pointer joined as the index library joins them, so the
// result compares equal to an open handle's generation name.
QString joinGenerationPath(const QString& root, const QString& pointer);
// Up to `limit` bytes of the file; nothing when it does not open, fails to
// read or holds more.
std::optional<QByteArray> readBoundedFile(const QString& path, qint64 limit);
// "Fuzzy index updated", with "%1 tracks, %2 keys" when the manifest counts
// tracks; empty when the manifest is unusable. Traced as "index.manifest.read".
QString manifestSummaryText(const QString& generationFolder);

}  // namespace kolo::qtquick
