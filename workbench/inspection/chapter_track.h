// Verification of a QuickTime chapter track against a narrow supported
// profile: one referenced text track, its edit list, media header and sample
// table, and every chapter sample read and decoded. Nothing is written.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

// One node of the atom map; an empty type stands for an absent atom.
struct AtomRecord {
  QString type;
  qint64 id = 0;
  qint64 parent = 0;
  qint64 offset = 0;
  qint64 size = 0;
  bool present() const { return !type.isEmpty(); }
};

// `atomMap` is the map of the same file (inspectMp4AtomMap).
QVariantMap verifyMp4ChapterTrack(const QString& path, const QVariantMap& atomMap, const CancelFlagRef& cancel);

QVariantMap chapterTrackResult(const QString& status, const QString& detail, const QVariantList& samples,
                               const QVariantMap& sampleTable);
QList<AtomRecord> childAtoms(const QList<AtomRecord>& records, qint64 parent, const QString& type);
// The child only when exactly one of that type exists.
AtomRecord uniqueChildAtom(const QList<AtomRecord>& records, qint64 parent, const QString& type);
// The bytes after the atom's first 8; empty when larger than `limit` or outside the file.
QByteArray atomPayload(const kolo::core::RegularFile& file, const AtomRecord& atom, qint64 limit);

}  // namespace sonmill
