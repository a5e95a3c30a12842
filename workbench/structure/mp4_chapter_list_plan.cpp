// The plan that rebuilds a conflicting or malformed MP4 chapter list from the
// demuxed timeline, when the chapter text samples were verified on their own.
#include "structure/mp4_atom_rebuild.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/mp4_plan_reads.h"

#include <cmath>

namespace sonmill {
namespace {

constexpr qsizetype kMaxEntries = 255;
constexpr qsizetype kMaxNodes = 900;
constexpr qint64 kMaxMovieSize = 16777216;
constexpr qint64 kMaxOutputSize = 4294967296LL;

bool fitsChapterList(const QVariantMap& entry) {
  const QByteArray title = entry.value("title").toString().toUtf8();
  const double start = entry.value("startTime").toDouble();
  return title.size() <= 255 && !title.contains('\0') && std::isfinite(start) && start >= 0 &&
         start <= atoms::kMaxChapterStartSeconds;
}

}  // namespace

QVariantMap planMp4ChapterListRepair(const QVariantMap& report) {
  const QVariantMap layout = report.value("containerLayout").toMap();
  const QVariantMap timeline = report.value("chapterTimeline").toMap();
  if (entryStatus(report, "chapterSamples") != "passed")
    return planError(QStringLiteral("Repair needs independently verified referenced chapter text samples."));
  const QString layoutStatus = layout.value("status").toString();
  if (report.value("path").toString().isEmpty() || report.value("sourceSha256").toString().size() != 64 ||
      layout.value("topologyStatus") != "passed" || (layoutStatus != "passed" && layoutStatus != "failed") ||
      timeline.value("status") != "failed" || entryStatus(report, "container") != "passed" ||
      entryStatus(report, "audioDecode") != "passed")
    return planError(QStringLiteral("Repair requires a complete checked MP4 with a specific chapter-list/timeline "
                                    "conflict and passing container/audio checks."));
  const QString timelineDetail = timeline.value("detail").toString();
  if (!timelineDetail.startsWith(QLatin1String("MP4 chapter list and demuxed timeline")) &&
      !timelineDetail.startsWith(QLatin1String("MP4 chapter list is malformed:")))
    return planError(QStringLiteral("Repair requires a complete demuxed timeline that specifically conflicts with a "
                                    "chapter list or exposes a malformed list."));
  const QVariantList entries = timeline.value("entries").toList();
  const QVariantList nodes = layout.value("nodes").toList();
  if (entries.isEmpty() || entries.size() > kMaxEntries || nodes.size() > kMaxNodes)
    return planError(QStringLiteral("Repair exceeds the chapter or atom review bound."));

  PlanStreams streams;
  if (!walkPlanStreams(report.value("streams").toList(), streams))
    return planError(QStringLiteral("An unrelated stream is present; this MP4 repair is unavailable."));
  if (streams.audio != 1 || streams.chapterTracks != 1)
    return planError(QStringLiteral("Repair requires one audio stream and one referenced chapter text track."));

  const ChapterModels models = chapterModelsOf(layout);
  const QString listStatus = models.list.value("status").toString();
  const QString version = models.list.value("version").toString();
  if (!models.unique || (listStatus != "parsed" && listStatus != "corrupt") ||
      (listStatus == "corrupt") != (layoutStatus == "failed") || (version != "0" && version != "1") ||
      models.reference.value("count").toLongLong() != 1 || models.list.value("path") != "moov/udta/chpl" ||
      !referencesTrack(models.reference, streams.chapterTrackId))
    return planError(QStringLiteral("Repair requires one ordinary chapter list and one matching chapter-track reference."));

  FileLevelAtoms fileLevel;
  if (!walkFileLevelAtoms(nodes, fileLevel))
    return planError(QStringLiteral("This MP4 has a top-level atom outside the bounded repair contract."));
  QVariantMap chpl;
  for (const QVariant& item : nodes)
    if (item.toMap().value("type") == "chpl" && item.toMap().value("parent").toLongLong() >= 0) chpl = item.toMap();
  if (fileLevel.moovCount != 1 || fileLevel.mdatCount != 1 || chpl.isEmpty())
    return planError(QStringLiteral("Repair requires one movie atom, one media atom and one chapter-list atom."));
  const QVariantMap udta = listMapAt(nodes, chpl.value("parent").toLongLong());
  if (udta.value("type") != "udta" || udta.value("parent").toLongLong() != fileLevel.moov.value("id").toLongLong())
    return planError(QStringLiteral("The chapter list is not directly inside movie user data."));

  qint64 listSize = version == "1" ? 17 : 13;
  for (const QVariant& item : entries) {
    if (!fitsChapterList(item.toMap()))
      return planError(QStringLiteral("A proposed title or start time exceeds the MP4 list bounds."));
    listSize += 9 + item.toMap().value("title").toString().toUtf8().size();
  }
  const qint64 moovSize = fileLevel.moov.value("size").toLongLong();
  const qint64 chplSize = chpl.value("size").toLongLong();
  const qint64 rebuiltMoovSize = moovSize - chplSize + listSize;
  const qint64 sourceSize = report.value("size").toLongLong();
  if (moovSize < 8 || moovSize > kMaxMovieSize || rebuiltMoovSize < 8 || rebuiltMoovSize > kMaxMovieSize ||
      sourceSize < 1 || sourceSize + rebuiltMoovSize > kMaxOutputSize)
    return planError(QStringLiteral("The movie atom or rebuilt copy exceeds the bounded repair size."));

  const bool corrupt = listStatus == "corrupt";
  const QVariantMap request{{"sourcePath", report.value("path").toString()},
                            {"sourceSha256", report.value("sourceSha256").toString()},
                            {"sourceSize", sourceSize},
                            {"moovOffset", fileLevel.moov.value("offset")},
                            {"moovSize", moovSize},
                            {"udtaOffset", udta.value("offset")},
                            {"udtaSize", udta.value("size")},
                            {"chplOffset", chpl.value("offset")},
                            {"chplSize", chplSize},
                            {"chplVersion", version.toInt()},
                            {"targetEntries", entries},
                            {"expectedOutputSize", sourceSize + rebuiltMoovSize},
                            {"reviewed", false}};
  return {{"ok", true},
          {"request", request},
          {"removed", models.list.value("chapters").toList()},
          {"removedCorrupt", corrupt},
          {"removedDetail", corrupt ? QStringLiteral("Delete the entire malformed chpl atom at byte %1 (%2 bytes). %3 "
                                                     "complete entries were readable; the remaining bytes cannot be "
                                                     "trusted. %4")
                                          .arg(chpl.value("offset").toLongLong())
                                          .arg(chplSize)
                                          .arg(models.list.value("count").toLongLong())
                                          .arg(models.list.value("detail").toString())
                                    : QString()},
          {"rebuilt", entries},
          {"detail", QStringLiteral("Replace one %1 chapter-list atom; preserve the chapter track and all media bytes at "
                                    "their original offsets. A new copy adds %2 bytes of movie metadata and keeps the "
                                    "original unchanged.")
                         .arg(corrupt ? "malformed" : "conflicting")
                         .arg(rebuiltMoovSize)}};
}

}  // namespace sonmill
