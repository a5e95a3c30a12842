// The clips the soundboard offers: the twenty built-in effects (played from
// cache copies on disk) and the audio files of the custom folder, plus the
// media work queue jobs that scan them and write the sets file.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kolo::qtquick {

// Source path in, cache copy path out (empty when the copy failed).
using SoundboardClipCopy = std::function<QString(const QString&)>;

// (button name, resource path) in the default set's order.
const QList<QPair<QString, QString>>& builtInSoundboardClips();

// "*.mp3", "*.wav", ... in the core's order of soundboard extensions.
QStringList soundboardNameFilters();

// The cache copy of `source` (a resource or a file); a copy already there is
// reused only when its bytes equal the source's.
QString cacheSoundboardClip(const QString& source);

struct SoundboardCatalog {
  QStringList names;
  QStringList paths;
  QByteArray savedSets;
};

SoundboardCatalog scanSoundboardCatalog(const QString& customFolder, const QString& setsFile,
                                        const SoundboardClipCopy& copy, const std::function<bool()>& stopRequested);

// Media work queue jobs: {"clips", "paths", "savedSets"} and {"ok", "error"}.
QVariantMap soundboardCatalogTask(const QString& setsFile, const std::function<bool()>& stopRequested);
QVariantMap saveSoundboardSetTask(const QString& setsFile, const QByteArray& bytes);

}  // namespace kolo::qtquick
