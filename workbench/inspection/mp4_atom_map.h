// A bounded byte-level map of an MP4/QuickTime file's atoms and of the two
// chapter representations it recognises (a Nero chapter list and a chapter
// track reference). Only extents are tested; nothing is written.
#pragma once

#include "worker/file_result.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

struct AtomMapState {
  AtomMapState(const kolo::core::RegularFile& file, CancelFlagRef cancel) : file(file), cancel(std::move(cancel)) {}

  const kolo::core::RegularFile& file;
  CancelFlagRef cancel;
  QVariantList nodes;
  QVariantList chapterModels;
  QString stopText;
  bool incomplete = false;  // stopped at a display or nesting bound, or cancelled
  bool malformed = false;   // a chapter list was malformed and the walk went on
};

// The map of `path` when `format` is exactly "Mp4".
QVariantMap inspectMp4AtomMap(const QString& path, const QString& format, const CancelFlagRef& cancel);

// True when the atoms fill [start, end); false after a stop.
bool walkMp4Atoms(AtomMapState& state, qint64 start, qint64 end, qint64 parentId, int depth, const QString& parentPath,
                  bool fileLevel);
// False only for a stop of the whole walk.
bool parseNeroChapterList(AtomMapState& state, qint64 payloadStart, qint64 atomEnd, qint64 nodeId, const QString& path);
bool parseChapterTrackReference(AtomMapState& state, qint64 payloadStart, qint64 atomEnd, qint64 nodeId,
                                const QString& path);

// The four characters, or "0x" and eight hex digits when any byte is not printable.
QString atomTypeText(QByteArrayView type);
QVariantMap mp4AtomMapVerdict(const AtomMapState& state, bool walked);

}  // namespace sonmill
