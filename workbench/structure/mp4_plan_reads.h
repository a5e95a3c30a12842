// Reads of a structure report that the MP4 chapter plans share.
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace sonmill {

QString entryStatus(const QVariantMap& report, const char* key);

// The streams walk: audio streams counted, every other stream must be a
// chapter text track. False at the first stream that is neither.
struct PlanStreams {
  int audio = 0;
  int chapterTracks = 0;
  QVariant chapterTrackId;
};
bool walkPlanStreams(const QVariantList& streams, PlanStreams& counted);

// The file-level atoms walk: false at the first one that is not "ftyp",
// "free", "mdat" or "moov" with a standard size field.
struct FileLevelAtoms {
  int moovCount = 0;
  int mdatCount = 0;
  QVariantMap moov;  // the last file-level "moov"
};
bool walkFileLevelAtoms(const QVariantList& nodes, FileLevelAtoms& atoms);

// The one model of each kind, or empty maps with `unique` false.
struct ChapterModels {
  QVariantMap list;
  QVariantMap reference;
  bool unique = false;
};
ChapterModels chapterModelsOf(const QVariantMap& layout);

// Unsigned ids compare by value, whatever numeric type carries them.
bool sameTrackId(const QVariant& a, const QVariant& b);
bool referencesTrack(const QVariantMap& reference, const QVariant& trackId);

}  // namespace sonmill
