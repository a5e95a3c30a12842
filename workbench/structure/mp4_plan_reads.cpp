#include "structure/mp4_plan_reads.h"

#include <cmath>

namespace sonmill {

QString entryStatus(const QVariantMap& report, const char* key) {
  return report.value(key).toMap().value("status").toString();
}

bool walkPlanStreams(const QVariantList& streams, PlanStreams& counted) {
  for (const QVariant& item : streams) {
    const QVariantMap stream = item.toMap();
    if (stream.value("type") == "audio") {
      ++counted.audio;
    } else if (stream.value("chapterTrack").toBool()) {
      ++counted.chapterTracks;
      counted.chapterTrackId = stream.value("trackId");
    } else {
      return false;
    }
  }
  return true;
}

bool walkFileLevelAtoms(const QVariantList& nodes, FileLevelAtoms& atoms) {
  for (const QVariant& item : nodes) {
    const QVariantMap node = item.toMap();
    if (node.value("parent").toLongLong() != -1) continue;
    const QString type = node.value("type").toString();
    if ((type != "ftyp" && type != "free" && type != "mdat" && type != "moov") ||
        node.value("sizeEncoding") != "standard")
      return false;
    if (type == "moov") {
      ++atoms.moovCount;
      atoms.moov = node;
    }
    if (type == "mdat") ++atoms.mdatCount;
  }
  return true;
}

ChapterModels chapterModelsOf(const QVariantMap& layout) {
  ChapterModels models;
  int lists = 0;
  int references = 0;
  for (const QVariant& item : layout.value("chapterModels").toList()) {
    const QVariantMap model = item.toMap();
    if (model.value("kind") == "nero-chpl") {
      ++lists;
      models.list = model;
    } else if (model.value("kind") == "quicktime-track-reference") {
      ++references;
      models.reference = model;
    }
  }
  models.unique = lists == 1 && references == 1;
  return models;
}

bool sameTrackId(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return false;
  bool okA = false;
  bool okB = false;
  const double numberA = a.toDouble(&okA);
  const double numberB = b.toDouble(&okB);
  if (!okA || !okB || numberA < 0 || numberB < 0 || numberA != std::floor(numberA) || numberB != std::floor(numberB))
    return false;
  return a.toULongLong() == b.toULongLong();
}

bool referencesTrack(const QVariantMap& reference, const QVariant& trackId) {
  for (const QVariant& id : reference.value("trackIds").toList())
    if (sameTrackId(id, trackId)) return true;
  return false;
}

}  // namespace sonmill
