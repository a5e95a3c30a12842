// Equaliser profile files {"gains", "kind", "version"} and the band status.
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kolo::qtquick {

inline constexpr int kEqualizerBands = 15;
inline constexpr qint64 kEqualizerProfileMaxBytes = 64 * 1024;

// The first 15 gains, clamped; nothing for a missing, oversized or damaged
// file, or one with fewer than 15 gains. Entries that are no number read 0.
std::optional<QList<double>> readEqualizerProfile(const QString& path);

// Indented, written atomically; missing gains are 0.
bool writeEqualizerProfile(const QString& path, const QList<double>& gains, const QString& kind);

// "equalizer" under KOLO_UI_SMOKE_DATA_ROOT when set, else under the
// application's data location.
QString equalizerProfileDirectory();
QString defaultSingerEqualizerProfilePath();

QString equalizerBandStatus(int index, double gainDb);

}  // namespace kolo::qtquick
