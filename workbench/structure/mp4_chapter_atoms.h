// The MP4 chapter atom rebuilders as the plans and copy writers call them:
// entries and tables as variant lists, atoms as byte arrays. Each returns the
// new atom, or empty bytes with `message` set (left alone on success).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace sonmill {

// Entries are maps with "title" and "startTime" (seconds).
QByteArray rebuildMp4ChapterList(const QByteArray& original, const QVariantList& entries, QString& message);
QByteArray rebuildMp4ChunkOffsets(const QByteArray& original, bool wide, quint64 offset, QString& message);
QByteArray rebuildMp4SampleToChunk(const QByteArray& original, quint64 samplesPerChunk, QString& message);
QByteArray rebuildMp4SampleSizes(const QByteArray& original, const QVariantList& sizes, QString& message);
QByteArray rebuildMp4SampleTiming(const QByteArray& original, const QVariantList& durations, QString& message);

// Read-back chapters ("title", "start100ns") against proposed entries
// ("title", "startTime"): same length, equal titles, starts within 0.005 s.
bool chapterListMatches(const QVariantList& readBack, const QVariantList& proposed);

// The caller guarantees that four bytes fit at `offset`.
void putBigEndian32(QByteArray& bytes, qsizetype offset, quint32 value);

}  // namespace sonmill
