#include "structure/mp4_copy_frame.h"

#include "inspection/file_reads.h"
#include "structure/structure_check.h"
#include "worker/json_variant.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

#include <cmath>

namespace sonmill {
namespace {

constexpr qint64 kCopyBlock = 1048576;
constexpr qint64 kZeroBlock = 65536;

// Integral numbers in one kind, so 3 and 3.0 write the same text.
void canonicalNumbers(kolo::json::Value& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 9.0e15)
      value = static_cast<std::int64_t>(number);
  } else if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) value = value.get<std::int64_t>();
  } else if (value.is_structured()) {
    for (auto& element : value) canonicalNumbers(element);
  }
}

bool writeStaged(StagingFile& staged, QByteArrayView bytes, Sha256& digest) {
  if (!staged.write(bytes)) return false;
  digest.add(bytes);
  return true;
}

bool existsAsAnything(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace

bool mp4CopyDestinationAllowed(const QString& sourcePath, const QString& destination) {
  const QFileInfo source(sourcePath);
  const QFileInfo target(destination);
  const QString sourceSuffix = source.suffix();
  const QString targetSuffix = target.suffix();
  return !sourcePath.isEmpty() && !destination.isEmpty() && !source.isSymLink() && source.isFile() &&
         source.isReadable() && source.canonicalFilePath() == sourcePath && !existsAsAnything(destination) &&
         target.absoluteFilePath() != sourcePath && QFileInfo(target.absolutePath()).isDir() &&
         sourceSuffix.compare(targetSuffix, Qt::CaseInsensitive) == 0;
}

QString canonicalMp4Request(QVariantMap request) {
  request.remove("reviewed");
  kolo::json::Value value = toJson(request);
  canonicalNumbers(value);
  return QString::fromStdString(kolo::json::dump_compact(value));
}

bool reverifyMp4Source(const QVariantMap& request, const std::function<QVariantMap(const QVariantMap&)>& plan,
                       const QString& changedMessage, const CancelFlagRef& cancel, ReverifiedMp4Source& source,
                       FileResult& failure) {
  const QString sourcePath = request.value("sourcePath").toString();
  const FileResult check = checkFileStructure(sourcePath, cancel);
  if (!check.ok) {
    failure.setOutcome(check.message, check.cancelled);
    return false;
  }
  source.report = check.structureReport;
  const QVariantMap fresh = plan(source.report);
  if (!fresh.value("ok").toBool()) {
    failure.setOutcome(fresh.value("error").toString(), false);
    return false;
  }
  if (canonicalMp4Request(fresh.value("request").toMap()) != canonicalMp4Request(request)) {
    failure.setOutcome(changedMessage, false);
    return false;
  }
  QString message;
  source.digest = hashRepairSource(sourcePath, cancel, message);
  if (source.digest.isEmpty()) {
    failure.setOutcome(message, cancelRequested(cancel));
    return false;
  }
  if (QString::fromLatin1(source.digest.toHex()) != request.value("sourceSha256").toString()) {
    failure.setOutcome(QStringLiteral("The MP4 source changed after review. Review it again."), false);
    return false;
  }
  source.file = kolo::core::RegularFile::open(sourcePath.toStdString());
  source.size = source.file ? currentFileSize(*source.file) : -1;
  if (!source.file || source.size != request.value("sourceSize").toLongLong()) {
    failure.setOutcome(kReopenSourceMessage, false);
    return false;
  }
  return true;
}

bool atomHeaderAt(const QByteArray& bytes, qint64 at, QByteArrayView type, qint64 size) {
  return at >= 0 && at + 8 <= bytes.size() && QByteArrayView(bytes.constData() + at + 4, 4) == type &&
         qFromBigEndian<quint32>(bytes.constData() + at) == size;
}

bool copyUnchangedMp4Bytes(const kolo::core::RegularFile& source, qint64 offset, StagingFile& staged, qint64 count,
                           const CancelFlagRef& cancel, Sha256& digest, QString& message) {
  QByteArray block;
  for (qint64 done = 0; done < count;) {
    if (cancelRequested(cancel)) {
      message = kCancelledMessage;
      return false;
    }
    const qint64 length = std::min(kCopyBlock, count - done);
    block.resize(length);
    const int64_t got = source.readAt(static_cast<uint64_t>(offset + done),
                                      std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()), block.size()));
    if (got <= 0 || !writeStaged(staged, QByteArrayView(block.constData(), got), digest)) {
      message = QStringLiteral("Could not stage unchanged MP4 bytes.");
      return false;
    }
    done += got;
  }
  return true;
}

namespace {

bool stageRelocatedMp4Source(const ReverifiedMp4Source& source, StagingFile& staged, qint64 moovOffset,
                             qint64 moovSize, const QString& freeHeaderMessage, const CancelFlagRef& cancel,
                             Sha256& digest, FileResult& failure) {
  QString message;
  if (moovOffset < 0 || moovOffset + moovSize > source.size) {
    failure.setOutcome(kReopenSourceMessage, false);
    return false;
  }
  if (!copyUnchangedMp4Bytes(*source.file, 0, staged, moovOffset, cancel, digest, message)) {
    failure.setOutcome(message, cancelRequested(cancel));
    return false;
  }
  QByteArray header(8, '\0');
  qToBigEndian(static_cast<quint32>(moovSize), header.data());
  header.replace(4, 4, "free");
  if (!writeStaged(staged, header, digest)) {
    failure.setOutcome(freeHeaderMessage, false);
    return false;
  }
  const QByteArray zeros(kZeroBlock, '\0');
  for (qint64 left = moovSize - 8; left > 0;) {
    if (cancelRequested(cancel)) {
      failure.setOutcome(kCancelledMessage, true);
      return false;
    }
    const qint64 length = std::min(kZeroBlock, left);
    if (!writeStaged(staged, QByteArrayView(zeros.constData(), length), digest)) {
      failure.setOutcome(QStringLiteral("Could not stage the old movie free space."), false);
      return false;
    }
    left -= length;
  }
  const qint64 rest = moovOffset + moovSize;
  if (!copyUnchangedMp4Bytes(*source.file, rest, staged, source.size - rest, cancel, digest, message)) {
    failure.setOutcome(message, cancelRequested(cancel));
    return false;
  }
  return true;
}

QVariantMap verifyStagedMp4Copy(const StagingFile& staged, const QString& runningDigest,
                                const ReverifiedMp4Source& source,
                                const std::function<bool(const QVariantMap&)>& accepted,
                                const QString& refusedMessage, const CancelFlagRef& cancel, FileResult& failure) {
  const FileResult check = checkFileStructure(staged.path(), cancel);
  if (!check.ok) {
    failure.setOutcome(check.message, check.cancelled);
    return {};
  }
  const QVariantMap& report = check.structureReport;
  auto status = [&report](const char* key) { return report.value(key).toMap().value("status"); };
  const bool same = report.value("sourceSha256") == runningDigest && status("containerLayout") == "passed" &&
                    status("chapterTimeline") == "passed" && status("chapterSamples") == "passed" &&
                    status("container") == "passed" && status("audioDecode") == "passed" &&
                    report.value("streams") == source.report.value("streams") && accepted(report);
  if (!same) {
    failure.setOutcome(refusedMessage, false);
    return {};
  }
  return report;
}

FileResult publishMp4Copy(StagingFile& staged, const ReverifiedMp4Source& source, const QString& sourcePath,
                          const QString& destination, QVariantMap stagedReport, const CancelFlagRef& cancel) {
  QString message;
  const QByteArray again = hashRepairSource(sourcePath, cancel, message);
  if (again.isEmpty()) return FileResult::failure(message, cancelRequested(cancel));
  if (again != source.digest)
    return FileResult::failure(QStringLiteral("The source changed before copy publication. Review it again."));
  const QString target = QFileInfo(destination).absoluteFilePath();
  if (existsAsAnything(target) || !staged.publish(target))
    return FileResult::failure(QStringLiteral("Could not publish the new copy without replacing an existing file."));
  FileResult result;
  result.ok = true;
  result.published = true;
  result.outputPath = target;
  stagedReport.insert("path", target);
  result.structureReport = stagedReport;
  return result;
}

}  // namespace

FileResult stageAndPublishMp4Copy(const Mp4CopyStaging& staging, ReverifiedMp4Source& source,
                                  const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel) {
  const QFileInfo target(destination);
  StagingFile staged(target.absolutePath(), staging.prefix, "." + target.suffix());
  if (!staged.isOpen()) return FileResult::failure(staged.errorText());
  staged.copyPermissionsOf(source.file->descriptor());
  Sha256 digest;
  FileResult failure;
  if (!stageRelocatedMp4Source(source, staged, request.value("moovOffset").toLongLong(),
                               request.value("moovSize").toLongLong(), staging.freeHeaderMessage, cancel, digest,
                               failure))
    return failure;
  for (const QByteArray& bytes : staging.appended)
    if (!writeStaged(staged, bytes, digest)) return FileResult::failure(staging.finishMessage);
  if (!staged.sync()) return FileResult::failure(staging.finishMessage);
  source.file.reset();
  const QVariantMap stagedReport = verifyStagedMp4Copy(staged, QString::fromLatin1(digest.result().toHex()), source,
                                                       staging.accepted, staging.refusedMessage, cancel, failure);
  if (stagedReport.isEmpty()) return failure;
  return publishMp4Copy(staged, source, request.value("sourcePath").toString(), destination, stagedReport, cancel);
}

}  // namespace sonmill
