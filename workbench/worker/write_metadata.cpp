#include "worker/write_metadata.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"
#include "worker/field_keys.h"
#include "worker/media_write.h"
#include "worker/publish_file.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"
#include "worker/tag_staging.h"
#include "worker/value_preservation.h"
#include "worker/writer_lock.h"

#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace sonmill {

FileResult writeMetadata(const FileSnapshot& snapshot, const QVariantMap& drafts, const WriteOptions& options,
                         const CancelFlagRef& cancel) {
  QString backupPath;
  const auto fail = [&](const QString& text, bool cancelled = false) {
    FileResult result = FileResult::failure(text, cancelled);
    result.backupPath = backupPath;
    return result;
  };
  QString label;
  FileResult refusal;
  if (!admitTagWrite(snapshot, drafts, cancel, label, refusal)) return refusal;
  if (label.isEmpty()) return writeMediaMetadata(snapshot, drafts, snapshot.path, true, options, cancel);
  const bool mp3 = label == "MP3";

  const QFileInfo info(snapshot.path);
  if (!info.isWritable()) return fail(QStringLiteral("The current file is read-only. Save a copy instead."));
  WriterLock lock(snapshot.path);
  if (!lock.tryTake()) return fail(QStringLiteral("Another Sonmill writer owns this file. Try again after it finishes."));
  auto source = kolo::core::RegularFile::open(snapshot.path.toStdString());
  if (!source || static_cast<qint64>(source->size()) != snapshot.size)
    return fail(QStringLiteral("The current file changed or could not be read. Open it again before writing."));
  const QDateTime modified = QFileInfo(snapshot.path).lastModified();

  TagStagingPlan plan;
  if (!planTagStaging(*source, snapshot, drafts, options.preventEmptyWrite, cancel, plan, refusal)) return refusal;

  QSaveFile save(snapshot.path);
  save.setDirectWriteFallback(false);
  if (!save.open(QIODevice::WriteOnly)) return fail(save.errorString());
  // A conversion, a trailer change, chapters or a non-MP3 stream is proved
  // on a staged copy before it reaches the save file.
  const bool staged = drafts.contains(kId3Key) || plan.id3v1 || !mp3 || plan.chapters;
  std::optional<StagingFile> conversion;
  if (staged) {
    conversion.emplace(info.absolutePath(), QStringLiteral(".sonmill-conversion-"), "." + info.suffix());
    if (!conversion->isOpen()) return fail(conversion->errorText());
  }
  const CopyTarget target = staged ? copyTargetOf(*conversion) : copyTargetOf(save);
  if (!target.write(plan.newTag)) return fail(target.errorText());
  std::optional<StagingFile> backup;
  if (options.backupBeforeWrite) {
    backup.emplace(info.absolutePath(), QStringLiteral(".sonmill-backup-"), QStringLiteral(".tmp"));
    if (!backup->isOpen()) return fail(QStringLiteral("Could not create the required backup. The file was not changed."));
    if (!backup->write(plan.leading.left(plan.audioOffset))) return fail(backup->errorText());
  }
  Sha256 sourceDigest;
  Sha256 outputDigest;
  sourceDigest.add(plan.leading.left(plan.audioOffset));
  outputDigest.add(plan.newTag);
  qint64 readTotal = 0;
  switch (streamAudio(*source, snapshot, plan, target, backup ? &*backup : nullptr, sourceDigest, outputDigest, cancel,
                      readTotal)) {
    case AudioCopyStop::Done: break;
    case AudioCopyStop::Cancelled: return fail(QStringLiteral("Cancelled before writing."), true);
    case AudioCopyStop::Unreadable:
    case AudioCopyStop::Overrun:
      return fail(QStringLiteral("The current file changed or could not be read. The file was not replaced."));
    case AudioCopyStop::TargetFailed: return fail(target.errorText());
    case AudioCopyStop::BackupFailed: return fail(backup->errorText());
  }
  if (readTotal != snapshot.size - plan.audioOffset || currentFileSize(*source) != snapshot.size ||
      sourceDigest.result() != snapshot.identity)
    return fail(QStringLiteral("The current file changed since opening. Open it again before writing."));
  if (plan.id3v1) {
    if (!target.write(plan.newSecondary)) return fail(target.errorText());
    outputDigest.add(plan.newSecondary);
  }
  const QByteArray output = outputDigest.result();

  FileSnapshot stagedSnapshot;
  if (staged) {
    QString sentence;
    if (!verifyConvertedTag(conversion->descriptor(), plan.newTag, output, cancel, sentence))
      return fail(sentence, cancelRequested(cancel));
    if (!mp3) {
      FileResult reread = readMetadata(conversion->path(), cancel);
      if (!reread.ok) return reread;
      if (reread.snapshot.identity != output || reread.snapshot.auxiliaryBytes != snapshot.auxiliaryBytes)
        return fail(QStringLiteral("Elementary audio changed during metadata staging. Original preserved."));
      stagedSnapshot = reread.snapshot;
    }
    Sha256 transfer;
    if (!copyWithDigest(conversion->descriptor(), copyTargetOf(save), transfer, cancel))
      return cancelRequested(cancel) ? fail(QStringLiteral("Cancelled before replacement."), true)
                                     : fail(QStringLiteral("Could not transfer verified conversion staging."));
    if (transfer.result() != output) return fail(QStringLiteral("Conversion staging changed during transfer."));
  }
  const FileResult current = readMetadata(snapshot.path, cancel);
  if (!current.ok) return current;
  if (current.snapshot.identity != snapshot.identity)
    return fail(QStringLiteral("The current file changed while preparing the write. Open it again."));
  if (const CopyTarget saved = copyTargetOf(save); !saved.flush()) return fail(saved.errorText());
  // Last thing done to the new file, so nothing moves the time again.
  if (options.preserveModifiedTime && !save.setFileTime(modified, QFileDevice::FileModificationTime))
    return fail(QStringLiteral("Could not preserve modification time. The file was not replaced."));
  if (backup) {
    if (!backup->sync()) return fail(backup->errorText());
    const QString name = backupPathFor(snapshot.path, QDateTime::currentDateTimeUtc());
    if (!backup->publish(name)) return fail(QStringLiteral("Could not publish the backup. The current file was not replaced."));
    syncFolderOf(name);
    backupPath = name;
  }
  source.reset();
  if (cancelRequested(cancel))
    return fail(QStringLiteral("Cancelled before replacement. Any completed backup was retained."), true);
  if (!save.commit())
    return fail(QStringLiteral("Atomic replacement failed; the original remains. %1").arg(save.errorString()));
  syncFolderOf(snapshot.path);

  FileResult result;
  result.ok = true;
  result.published = true;
  result.backupPath = backupPath;
  result.snapshot = mp3 ? writtenMp3Snapshot(snapshot, plan, output) : stagedSnapshot;
  result.snapshot.path = snapshot.path;
  if (options.verifyAfterWrite) {
    const FileResult check = readMetadata(snapshot.path, nullptr);
    if (!check.ok || check.snapshot.identity != result.snapshot.identity) {
      result.ok = false;
      result.message = QStringLiteral(
          "Metadata was written, but the read-back verification failed. Keep the backup and reopen the current file.");
    }
  }
  return result;
}

}  // namespace sonmill
