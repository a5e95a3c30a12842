#include "structure/structure_check.h"

#include "inspection/chapter_track.h"
#include "inspection/file_reads.h"
#include "inspection/mp4_atom_map.h"
#include "inspection/tool_runner.h"
#include "media/regular_file.h"
#include "structure/chapter_timeline.h"
#include "structure/inspection_tools.h"
#include "structure/stream_description.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"

#include <QFileInfo>
#include <QSet>

namespace sonmill {
namespace {

constexpr qint64 kReadBlock = 1048576;

const char* const kScope =
    "Complete file identity; metadata parser admission; bounded MP4 atom topology and supported referenced text "
    "samples when applicable; container/stream inspection; strict complete audio decode. Unknown atom payloads, "
    "unsupported chapter-track layouts and codec CRCs are not certified. This is not repair authorization.";

bool admitted(const QString& path) {
  const QFileInfo info(path);
  return !info.isSymLink() && info.isFile() && info.isReadable() && info.size() > 0 &&
         info.size() <= kStructureCheckLimit;
}

// Reads from 0 to `end()` (asked before each block) in 1 MiB blocks into
// `digest`. The count read, or -1 with `message` set.
template <class End>
qint64 digestBlocks(const kolo::core::RegularFile& file, End end, const CancelFlagRef& cancel, Sha256& digest,
                    const QString& readError, QString& message) {
  QByteArray block(kReadBlock, Qt::Uninitialized);
  qint64 total = 0;
  while (total < end()) {
    if (cancelRequested(cancel)) {
      message = kCancelledMessage;
      return -1;
    }
    const int64_t got = file.readAt(static_cast<uint64_t>(total),
                                    std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()),
                                                       static_cast<std::size_t>(std::min(kReadBlock, end() - total))));
    if (got <= 0) {
      message = readError;
      return -1;
    }
    digest.add(QByteArrayView(block.constData(), got));
    total += got;
  }
  return total;
}

QVariant orNull(const QVariantMap& map, const QString& key) {
  return map.contains(key) ? map.value(key) : QVariant::fromValue(nullptr);
}

bool isMp4Family(const FileResult& read, const QString& path) {
  if (read.ok) return read.snapshot.formatLabel == QLatin1String("Mp4");
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == "mp4" || suffix == "m4a" || suffix == "m4b";
}

QVariantMap metadataEntry(const FileResult& read) {
  const QVariantMap snapshotReport = read.snapshot.originalMetadata;
  const bool protectedMetadata =
      snapshotReport.value("sourceReadOnly").toBool() || snapshotReport.value("requiresConversion").toBool();
  return {{"status", read.ok ? "admitted" : "unverified"},
          {"detail", read.ok && protectedMetadata
                         ? QStringLiteral("Metadata is protected or requires separate reviewed conversion. Original "
                                          "bytes are retained.")
                         : read.message},
          {"readOnly", orNull(snapshotReport, "sourceReadOnly")},
          {"format", read.snapshot.formatLabel}};
}

QSet<quint64> chapterTrackIds(const QVariantMap& layout) {
  QSet<quint64> ids;
  if (layout.value("topologyStatus") != "passed") return ids;
  for (const QVariant& item : layout.value("chapterModels").toList()) {
    const QVariantMap model = item.toMap();
    if (model.value("kind") != "quicktime-track-reference") continue;
    for (const QVariant& id : model.value("trackIds").toList())
      if (id.toULongLong() != 0) ids.insert(id.toULongLong());
  }
  return ids;
}

QString statusOf(const QVariantMap& report, const char* key) { return report.value(key).toMap().value("status").toString(); }

bool checksPassed(const QVariantMap& report, const FileResult& read, bool mp4) {
  const QVariantMap snapshotReport = read.snapshot.originalMetadata;
  const bool metadataClean = read.ok && snapshotReport.value("chapterWarning").toString().isEmpty() &&
                             !snapshotReport.value("chaptersLimited").toBool() &&
                             !snapshotReport.value("sourceReadOnly").toBool() &&
                             !snapshotReport.value("requiresConversion").toBool();
  const QString samples = statusOf(report, "chapterSamples");
  const bool mp4Passed = !mp4 || (statusOf(report, "containerLayout") == "passed" &&
                                  (samples == "absent" || samples == "passed") &&
                                  statusOf(report, "chapterTimeline") == "passed");
  return metadataClean && statusOf(report, "container") == "passed" && mp4Passed &&
         statusOf(report, "audioDecode") == "passed";
}

}  // namespace

QByteArray fingerprintCheckedFile(const QString& path, const CancelFlagRef& cancel, QString& message) {
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  const qint64 size = file ? currentFileSize(*file) : -1;
  if (size < 0 || size > kStructureCheckLimit) {
    message = QStringLiteral("Cannot read this file within the 4 GiB check limit.");
    return {};
  }
  Sha256 digest;
  // To the end as it is now, one byte past the limit at most.
  const auto end = [&file] { return std::min(currentFileSize(*file), kStructureCheckLimit + 1); };
  const qint64 total = digestBlocks(*file, end, cancel, digest, QStringLiteral("File read failed."), message);
  if (total < 0) return {};
  if (total > kStructureCheckLimit) {
    message = QStringLiteral("File grew beyond the check limit.");
    return {};
  }
  if (total != size || total != currentFileSize(*file)) {
    message = QStringLiteral("File changed during the check.");
    return {};
  }
  return digest.result();
}

QByteArray hashRepairSource(const QString& path, const CancelFlagRef& cancel, QString& message) {
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  const qint64 size = file ? currentFileSize(*file) : -1;
  if (size < 1 || size > kStructureCheckLimit) {
    message = QStringLiteral("Cannot read the source within the 4 GiB repair limit.");
    return {};
  }
  Sha256 digest;
  if (digestBlocks(*file, [size] { return size; }, cancel, digest, QStringLiteral("Source read failed."), message) < 0)
    return {};
  if (currentFileSize(*file) != size) {
    message = QStringLiteral("Source changed while hashing.");
    return {};
  }
  return digest.result();
}

FileResult checkFileStructure(const QString& path, const CancelFlagRef& cancel) {
  if (!admitted(path))
    return FileResult::failure(
        QStringLiteral("Choose a nonempty regular readable file up to 4 GiB; symbolic links are not checked."));
  const QString canonical = QFileInfo(path).canonicalFilePath();
  QString message;
  const QByteArray first = fingerprintCheckedFile(canonical, cancel, message);
  if (first.isEmpty()) return FileResult::failure(message, cancelRequested(cancel));

  QVariantMap report{{"path", canonical},
                     {"sourceSha256", QString::fromLatin1(first.toHex())},
                     {"size", QFileInfo(canonical).size()}};
  const FileResult read = readMetadata(canonical, cancel);
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  report.insert("metadata", metadataEntry(read));
  if (read.ok) {
    if (read.snapshot.identity != first)
      return FileResult::failure(QStringLiteral("The file changed during metadata inspection."));
    const QVariantMap snapshotReport = read.snapshot.originalMetadata;
    for (const char* key : {"chapters", "chapterWarning", "chaptersLimited"})
      report.insert(key, orNull(snapshotReport, key));
  }
  const bool mp4 = isMp4Family(read, canonical);
  const QVariantMap layout = inspectMp4AtomMap(canonical, mp4 ? QStringLiteral("Mp4") : QString(), cancel);
  report.insert("containerLayout", layout);
  QVariantMap samples;
  if (mp4) {
    samples = verifyMp4ChapterTrack(canonical, layout, cancel);
    report.insert("chapterSamples", samples);
  }

  const InspectionRun probe = runInspectionTool(findInspectionTool("ffprobe"), streamProbeArguments(canonical),
                                                kStreamProbeLimitMs, cancel);
  QVariantMap container = inspectionVerdict(probe);
  QVariantMap timeline = startingChapterTimeline();
  const QSet<quint64> trackIds = mp4 ? chapterTrackIds(layout) : QSet<quint64>();
  StreamDescription description;
  if (probe.passed) {
    description = describeStreams(probe.standardOutput, trackIds);
    applyStreamLayout(container, description);
    if (mp4 && description.accepted)
      timeline = evaluateChapterTimeline(description.chapters, layout.value("chapterModels").toList(),
                                         !trackIds.isEmpty(), samples);
  }
  if (mp4) report.insert("chapterTimeline", timeline);
  report.insert("container", container);
  report.insert("streams", description.streams);

  const bool decodable = description.audioStreams == 1 && !description.additionalStreams &&
                         container.value("status") == "passed";
  report.insert("audioDecode",
                decodable ? inspectionVerdict(runInspectionTool(findInspectionTool("ffmpeg"),
                                                                strictDecodeArguments(canonical),
                                                                kStrictDecodeLimitMs, cancel))
                          : QVariantMap{{"status", "unverified"},
                                        {"detail", "Audio decode was not admitted by stream inspection."}});
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);

  message.clear();
  const QByteArray second = fingerprintCheckedFile(canonical, cancel, message);
  if (second != first)
    return FileResult::failure(message.isEmpty()
                                   ? QStringLiteral("The file changed during the check. Results were discarded.")
                                   : message,
                               cancelRequested(cancel));
  report.insert("status", checksPassed(report, read, mp4) ? "checks-passed" : "attention");
  report.insert("scope", kScope);
  FileResult result;
  result.ok = true;
  result.structureReport = report;
  return result;
}

}  // namespace sonmill
