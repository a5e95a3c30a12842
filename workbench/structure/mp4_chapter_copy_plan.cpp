// The planner behind title edits, chapter edits and text-track recovery.
#include "structure/chapter_timeline.h"
#include "structure/mp4_atom_rebuild.h"
#include "structure/mp4_chapter_atoms.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/mp4_plan_reads.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace sonmill {
namespace {

constexpr qsizetype kMaxSlots = 512;
constexpr qsizetype kMaxEntries = 255;
constexpr qint64 kTextSampleOverhead = 14;  // 16-bit length and the 12-byte encoding atom
constexpr qint64 kMaxMovieSize = 16777216;
constexpr qint64 kMaxOutputSize = 4294967296LL;
constexpr qint64 kMax32 = 4294967295LL;
constexpr double kChangedSeconds = 0.0000001;

enum class Kind { Recovery, TitleEdit, ChapterEdit };

qint64 int64Of(const QVariantMap& map, const char* key) { return map.value(key).toLongLong(); }

bool within(qint64 offset, qint64 size, qint64 begin, qint64 end) {
  return offset >= begin && size >= 0 && offset <= end - size;
}

// The node of `type` whose extent is exactly the one given.
QVariantMap nodeAt(const QVariantList& nodes, const QString& type, qint64 offset, qint64 size) {
  for (const QVariant& item : nodes) {
    const QVariantMap node = item.toMap();
    if (node.value("type") == type && int64Of(node, "offset") == offset && int64Of(node, "size") == size) return node;
  }
  return {};
}

struct Planned {
  QVariantList targetEntries;
  QVariantList sampleSizes;
  QList<qint64> ticks;
  qint64 newMdatSize = 8;
  qint64 chplSize = 0;  // of the rebuilt chapter list, before its header
  bool changed = false;
};

// Steps that need the gate and the counts already passed; an empty text
// when every entry can be rebuilt.
QString planEntries(Kind kind, const QVariantList& entries, const QVariantList& listed, const QVariantList& sampleSlots,
                    const QVariantMap& table, bool countChanged, Planned& planned) {
  const qsizetype n = listed.size();
  const qsizetype count = kind == Kind::ChapterEdit ? entries.size() : n;
  const double timescale = table.value("timescale").toDouble();
  const quint64 durationTicks = table.value("durationTicks").toULongLong();
  for (qsizetype k = 0; k < count; ++k) {
    const QVariantMap chapter = listMapAt(listed, k);
    const QString title = kind == Kind::Recovery ? chapter.value("title").toString()
                                                 : listMapAt(entries, k).value("title").toString();
    const QByteArray utf8 = title.toUtf8();
    const double listStart =
        k < n ? chapter.value("start100ns").toDouble() / 10000000.0 : std::numeric_limits<double>::quiet_NaN();
    double start = kind == Kind::ChapterEdit ? listMapAt(entries, k).value("startTime").toDouble() : listStart;
    if (utf8.isEmpty() || utf8.size() > 255 || utf8.contains('\0') || QString::fromUtf8(utf8) != title ||
        !std::isfinite(start) || start < 0 ||
        (kind != Kind::ChapterEdit &&
         !(std::abs(start - listMapAt(sampleSlots, k).value("startTime").toDouble()) <= kChapterAgreementSeconds)))
      return QStringLiteral("Chapter-list entry %1 cannot safely replace its sample timing or text.").arg(k + 1);
    if (kind == Kind::ChapterEdit) {
      const double scaled = start * timescale;
      if (!(scaled < 9.2e18))
        return QStringLiteral("Chapter starts must begin at 0, increase strictly and remain before the existing track end.");
      const qint64 tick = std::llround(scaled);
      if ((k == 0 && tick != 0) || static_cast<quint64>(tick) >= durationTicks ||
          (k > 0 && tick <= planned.ticks.last()))
        return QStringLiteral("Chapter starts must begin at 0, increase strictly and remain before the existing track end.");
      planned.ticks.append(tick);
      start = static_cast<double>(tick) / timescale;
    }
    if (kind != Kind::Recovery &&
        (countChanged || k >= n || title != chapter.value("title").toString() ||
         !(std::abs(start - listStart) <= kChangedSeconds)))
      planned.changed = true;
    planned.targetEntries.append(QVariantMap{{"startTime", start}, {"title", title}});
    const qint64 sampleSize = utf8.size() + kTextSampleOverhead;
    planned.sampleSizes.append(sampleSize);
    planned.newMdatSize += sampleSize;
    planned.chplSize += utf8.size() + 9;
  }
  return {};
}

QString chunkGroupingProblem(const QVariantList& chunks, qsizetype slotCount) {
  qint64 covered = 0;
  for (const QVariant& item : chunks) {
    const QVariantMap chunk = item.toMap();
    if (int64Of(chunk, "firstSample") != covered || int64Of(chunk, "count") < 1)
      return QStringLiteral("Chapter chunk grouping is incomplete.");
    covered += int64Of(chunk, "count");
  }
  return covered == slotCount ? QString() : QStringLiteral("Chapter chunk grouping does not cover every sample.");
}

QString detailOf(Kind kind, qsizetype count, qint64 added) {
  switch (kind) {
    case Kind::ChapterEdit:
      return QStringLiteral("Edit %1 chapters in both the chapter list and referenced text track while preserving the "
                            "existing track end. Original media bytes stay unchanged; the verified new copy adds %2 "
                            "bytes.")
          .arg(count)
          .arg(added);
    case Kind::TitleEdit:
      return QStringLiteral("Retitle %1 chapters in both the chapter list and referenced text samples. Original "
                            "chapter times and media bytes stay unchanged; the verified new copy adds %2 bytes.")
          .arg(count)
          .arg(added);
    case Kind::Recovery:
      break;
  }
  return QStringLiteral("Retire %1 original text-sample references, including damaged entries; append rebuilt samples "
                        "and a redirected movie atom. Original media offsets and bytes stay unchanged. The new copy "
                        "adds %2 bytes.")
      .arg(count)
      .arg(added);
}

}  // namespace

QVariantMap planMp4ChapterCopy(const QVariantMap& report, const QVariantList& entries, const QString& mode) {
  const Kind kind = mode == QLatin1String("title-edit")     ? Kind::TitleEdit
                    : mode == QLatin1String("chapter-edit") ? Kind::ChapterEdit
                                                            : Kind::Recovery;
  const bool edit = kind != Kind::Recovery;
  const QVariantMap layout = report.value("containerLayout").toMap();
  const QVariantMap samplesEntry = report.value("chapterSamples").toMap();
  const QVariantMap table = samplesEntry.value("sampleTable").toMap();

  // 1. Report gate.
  if (report.value("path").toString().isEmpty() || report.value("sourceSha256").toString().size() != 64 ||
      layout.value("status") != "passed" || samplesEntry.value("status") != (edit ? "passed" : "failed") ||
      table.value("status") != "passed" || (edit && entryStatus(report, "chapterTimeline") != "passed") ||
      entryStatus(report, "container") != "passed" || entryStatus(report, "audioDecode") != "passed")
    return planError(edit ? QStringLiteral("Chapter editing needs a complete MP4 check with matching chapter "
                                           "representations, valid sample tables and passing container/audio checks.")
                          : QStringLiteral("Text-track recovery needs a complete MP4 check with damaged sample text, "
                                           "valid sample tables, bounded atoms and passing container/audio checks."));
  // 2. Review bound.
  const QVariantList sampleSlots = table.value("slots").toList();
  const QVariantList samples = samplesEntry.value("samples").toList();
  const QVariantList chunks = table.value("chunks").toList();
  if (sampleSlots.isEmpty() || sampleSlots.size() > kMaxSlots || sampleSlots.size() != samples.size() || chunks.isEmpty() ||
      chunks.size() > kMaxSlots)
    return planError(QStringLiteral("Referenced chapter sample sampleSlots are incomplete or outside the review bound."));
  // 3. Sample states.
  for (const QVariant& item : samples) {
    const QString status = item.toMap().value("status").toString();
    if (status != "passed" && (edit || status != "failed"))
      return planError(QStringLiteral(
          "An unsupported chapter sample is present; its payload cannot be safely rebuilt by this path."));
  }
  // 4. Streams.
  PlanStreams streams;
  if (!walkPlanStreams(report.value("streams").toList(), streams))
    return planError(QStringLiteral("An unrelated stream is present; text-track recovery is unavailable."));
  if (streams.audio != 1 || streams.chapterTracks != 1 || !sameTrackId(streams.chapterTrackId, table.value("trackId")))
    return planError(QStringLiteral("Recovery requires one audio stream and one matching referenced chapter text track."));
  // 5. Chapter models.
  const ChapterModels models = chapterModelsOf(layout);
  if (!models.unique || models.list.value("status") != "parsed" || models.list.value("path") != "moov/udta/chpl" ||
      models.reference.value("count").toLongLong() != 1 || !referencesTrack(models.reference, streams.chapterTrackId))
    return planError(QStringLiteral("Recovery requires one complete ordinary chapter list and one matching track reference."));
  // 6. Counts.
  const QVariantList listed = models.list.value("chapters").toList();
  const qsizetype n = listed.size();
  if (n == 0 || n != sampleSlots.size()) return planError(QStringLiteral("Chapter-list and text-track sample counts disagree."));
  if (kind == Kind::TitleEdit && entries.size() != n)
    return planError(QStringLiteral("Provide one title for every checked chapter."));
  if (kind == Kind::ChapterEdit && (entries.isEmpty() || entries.size() > kMaxEntries))
    return planError(QStringLiteral("Keep between 1 and 255 chapters in the reviewed copy."));
  const bool countChanged = kind == Kind::ChapterEdit && entries.size() != n;
  // 7. Track length.
  if (kind == Kind::ChapterEdit &&
      (!(table.value("timescale").toDouble() > 0) || table.value("durationTicks").toULongLong() == 0))
    return planError(QStringLiteral("The checked chapter duration cannot be edited safely."));
  // 8. Agreement.
  if (edit) {
    for (qsizetype i = 0; i < n; ++i) {
      const QVariantMap chapter = listed[i].toMap();
      const QVariantMap sample = samples[i].toMap();
      if (chapter.value("title").toString() != sample.value("title").toString() ||
          !(std::abs(sample.value("startTime").toDouble() - chapter.value("start100ns").toDouble() / 10000000.0) <=
            kChapterAgreementSeconds))
        return planError(
            QStringLiteral("The checked chapter list and referenced samples disagree; chapter editing is unavailable."));
    }
  }
  // 9. Rebuilt entries; 10. nothing changed.
  Planned planned;
  if (const QString problem = planEntries(kind, entries, listed, sampleSlots, table, countChanged, planned); !problem.isEmpty())
    return planError(problem);
  if (edit && !planned.changed)
    return planError(QStringLiteral("Change at least one chapter title or start time before previewing a copy."));
  const qsizetype count = planned.targetEntries.size();
  // 11. Durations.
  QVariantList durations;
  const quint64 durationTicks = table.value("durationTicks").toULongLong();
  for (qsizetype k = 0; kind == Kind::ChapterEdit && k < count; ++k)
    durations.append(static_cast<quint64>(k + 1 < count ? planned.ticks[k + 1] - planned.ticks[k]
                                                        : static_cast<qint64>(durationTicks - planned.ticks[k])));
  // 12. Fixed sample size.
  const quint64 fixedSampleSize = table.value("fixedSampleSize").toULongLong();
  if (!countChanged && fixedSampleSize != 0)
    for (const QVariant& size : planned.sampleSizes)
      if (size != planned.sampleSizes.first())
        return planError(QStringLiteral("Fixed-size chapter samples would become unequal; this sample table needs a "
                                        "different repair path."));
  // 13. Chunk grouping.
  if (const QString problem = chunkGroupingProblem(chunks, sampleSlots.size()); !problem.isEmpty()) return planError(problem);
  // 14. File-level atoms.
  const QVariantList nodes = layout.value("nodes").toList();
  FileLevelAtoms fileLevel;
  if (!walkFileLevelAtoms(nodes, fileLevel))
    return planError(QStringLiteral("A top-level atom is outside the bounded recovery contract."));
  const qint64 moovOffset = int64Of(fileLevel.moov, "offset");
  const qint64 moovSize = int64Of(fileLevel.moov, "size");
  const qint64 moovId = fileLevel.moov.isEmpty() ? -1 : int64Of(fileLevel.moov, "id");
  const qint64 begin = moovOffset + 8;
  const qint64 end = moovOffset + moovSize;
  qint64 newMoovSize = moovSize;
  // 15. Chapter list atom.
  QVariantMap chpl;
  QVariantMap udta;
  if (edit) {
    int chplNodes = 0;
    for (const QVariant& item : nodes)
      if (item.toMap().value("type") == "chpl") {
        ++chplNodes;
        chpl = item.toMap();
      }
    const QString version = models.list.value("version").toString();
    if (chplNodes != 1 || (version != "0" && version != "1"))
      return planError(QStringLiteral("Chapter editing needs one ordinary version-0/1 chapter-list atom."));
    udta = listMapAt(nodes, int64Of(chpl, "parent"));
    if (udta.value("type") != "udta" || udta.value("parent").toLongLong() != moovId || moovId < 0)
      return planError(QStringLiteral("The chapter list is not directly inside movie user data."));
    newMoovSize += (version == "1" ? 17 : 13) + planned.chplSize - int64Of(chpl, "size");
  }
  // 16. Sample-table extents.
  const bool wide = table.value("chunkOffsetType") == "co64";
  const qint64 stszOffset = int64Of(table, "stszOffset");
  const qint64 stszSize = int64Of(table, "stszSize");
  const qint64 stscOffset = int64Of(table, "stscOffset");
  const qint64 stscSize = int64Of(table, "stscSize");
  const qint64 chunkOffsetOffset = int64Of(table, "chunkOffsetOffset");
  const qint64 chunkOffsetSize = int64Of(table, "chunkOffsetSize");
  if (!within(stszOffset, stszSize, begin, end) || !within(stscOffset, stscSize, begin, end) ||
      !within(chunkOffsetOffset, chunkOffsetSize, begin, end) ||
      stszSize != (fixedSampleSize != 0 ? 20 : 20 + 4 * sampleSlots.size()) || stscSize < 28 ||
      chunkOffsetSize != 16 + (wide ? 8 : 4) * chunks.size())
    return planError(QStringLiteral(
        "Chapter size, sample-to-chunk or chunk-offset atoms do not match the checked movie extents."));
  // 17. Chunk-offset width.
  const qint64 sourceSize = report.value("size").toLongLong();
  if (!wide && sourceSize + planned.newMdatSize > kMax32)
    return planError(QStringLiteral("Rebuilt chapter chunk offsets exceed the 32-bit table."));
  // 18. Timing.
  const qint64 sttsOffset = int64Of(table, "sttsOffset");
  const qint64 sttsSize = int64Of(table, "sttsSize");
  QVariantList ancestors;
  if (kind == Kind::ChapterEdit) {
    const QVariantMap stts = nodeAt(nodes, "stts", sttsOffset, sttsSize);
    if (stts.isEmpty() || sttsSize < 24 || !within(sttsOffset, sttsSize, begin, end))
      return planError(QStringLiteral("The chapter timing atom does not match the checked movie extent."));
    if (countChanged) {
      const qint64 parent = int64Of(stts, "parent");
      for (const QVariantMap& tableNode : {nodeAt(nodes, "stsz", stszOffset, stszSize),
                                       nodeAt(nodes, "stsc", stscOffset, stscSize),
                                       nodeAt(nodes, wide ? "co64" : "stco", chunkOffsetOffset, chunkOffsetSize)})
        if (tableNode.isEmpty() || int64Of(tableNode, "parent") != parent)
          return planError(QStringLiteral("The chapter sample tables do not share one checked sample-table parent."));
    }
    QByteArray placeholder(sttsSize, '\0');
    putBigEndian32(placeholder, 0, static_cast<quint32>(sttsSize));
    placeholder.replace(4, 4, "stts");
    QString message;
    const QByteArray timing = rebuildMp4SampleTiming(placeholder, durations, message);
    if (timing.isEmpty()) return planError(message);
    QSet<qint64> visited;
    for (qint64 id = int64Of(stts, "parent"); id != moovId;) {
      if (id < 0 || visited.contains(id)) return planError(QStringLiteral("The chapter timing ancestry is incomplete."));
      visited.insert(id);
      const QVariantMap node = listMapAt(nodes, id);
      if (node.isEmpty() || node.value("sizeEncoding") != "standard" ||
          !within(int64Of(node, "offset"), int64Of(node, "size"), begin, end))
        return planError(QStringLiteral("The chapter timing ancestry is outside the bounded movie atom."));
      ancestors.append(QVariantMap{{"offset", int64Of(node, "offset")}, {"size", int64Of(node, "size")},
                                   {"type", node.value("type").toString()}});
      id = int64Of(node, "parent");
    }
    newMoovSize += timing.size() - sttsSize;
    if (countChanged) newMoovSize += 4 * (count + (wide ? 1 : 0)) + 68 - chunkOffsetSize - stscSize - stszSize;
  }
  // 19. Limits.
  if (fileLevel.moovCount != 1 || fileLevel.mdatCount != 1 || moovSize < 8 || moovSize > kMaxMovieSize ||
      newMoovSize < 8 || newMoovSize > kMaxMovieSize || planned.newMdatSize > kMax32 || sourceSize < 1 ||
      sourceSize + planned.newMdatSize + newMoovSize > kMaxOutputSize)
    return planError(QStringLiteral("Movie/media atoms or output size exceed bounded recovery limits."));

  // 20. The plan.
  QVariantMap request{{"sourcePath", report.value("path").toString()},
                      {"sourceSha256", report.value("sourceSha256").toString()},
                      {"sourceSize", sourceSize},
                      {"moovOffset", moovOffset},
                      {"moovSize", moovSize},
                      {"stszOffset", stszOffset},
                      {"stszSize", stszSize},
                      {"stscOffset", stscOffset},
                      {"stscSize", stscSize},
                      {"chunkOffsetOffset", chunkOffsetOffset},
                      {"chunkOffsetSize", chunkOffsetSize},
                      {"chunkOffsetType", table.value("chunkOffsetType")},
                      {"fixedSampleSize", table.value("fixedSampleSize")},
                      {"oldSamples", samples},
                      {"chunks", countChanged ? QVariantList{QVariantMap{{"index", quint32(0)},
                                                                         {"offset", quint64(sourceSize + 8)},
                                                                         {"firstSample", quint32(0)},
                                                                         {"count", qint64(count)}}}
                                              : chunks},
                      {"targetEntries", planned.targetEntries},
                      {"sampleSizes", planned.sampleSizes},
                      {"rebuildSampleMap", countChanged},
                      {"newMdatSize", planned.newMdatSize},
                      {"expectedOutputSize", sourceSize + planned.newMdatSize + newMoovSize},
                      {"reviewed", false}};
  if (edit) {
    request.insert("mode", mode);
    request.insert("chplOffset", int64Of(chpl, "offset"));
    request.insert("chplSize", int64Of(chpl, "size"));
    request.insert("chplVersion", static_cast<quint32>(models.list.value("version").toUInt()));
    request.insert("udtaOffset", int64Of(udta, "offset"));
    request.insert("udtaSize", int64Of(udta, "size"));
  }
  if (kind == Kind::ChapterEdit) {
    request.insert("sttsOffset", sttsOffset);
    request.insert("sttsSize", sttsSize);
    request.insert("timingAncestors", ancestors);
    request.insert("sampleDurations", durations);
    request.insert("durationTicks", durationTicks);
  }
  return {{"ok", true},
          {"request", request},
          {"removed", samples},
          {"rebuilt", planned.targetEntries},
          {"detail", detailOf(kind, kind == Kind::Recovery ? sampleSlots.size() : count,
                              planned.newMdatSize + newMoovSize)}};
}

}  // namespace sonmill
