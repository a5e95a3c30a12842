// The saved-sets file "soundboard-sets.json": read whole or not at all, and
// written with built-in clips under their resource paths so the file
// survives a moved cache.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "soundboard/soundboard_catalog.h"

namespace kolo::qtquick {

struct SoundboardSets {
  QStringList names;
  QList<QStringList> clips;
  QList<QStringList> paths;
  int selected = 0;
  bool accepted = false;
};

SoundboardSets parseSoundboardSets(const QByteArray& bytes, const SoundboardClipCopy& copy);

QByteArray serializeSoundboardSets(const QStringList& names, const QList<QStringList>& clips,
                                   const QList<QStringList>& paths, int selected, const SoundboardClipCopy& copy);

}  // namespace kolo::qtquick
