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
#include "worker/write_metadata.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace sonmill {

FileResult saveMetadataCopy(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& destination,
                            const CancelFlagRef& cancel) {
  const auto fail = [](const QString& text, bool cancelled = false) { return FileResult::failure(text, cancelled); };
  QString label;
  FileResult refusal;
  if (!admitTagWrite(snapshot, drafts, cancel, label, refusal)) return refusal;
  if (label.isEmpty()) return writeMediaMetadata(snapshot, drafts, destination, false, WriteOptions{}, cancel);
  const bool mp3 = label == "MP3";

  const QFileInfo target(destination);
  if (target.exists() || target.isSymLink() || target.absoluteFilePath() == snapshot.path)
    return fail(QStringLiteral("Choose a new filename. Sonmill preserves the original and existing files."));
  if (target.suffix().compare(QFileInfo(snapshot.path).suffix(), Qt::CaseInsensitive) != 0)
    return fail(QStringLiteral("Keep the source file extension; Save Copy does not convert audio."));
  if (!QFileInfo(target.absolutePath()).isDir()) return fail(QStringLiteral("Choose an existing destination folder."));
  const QString changed = QStringLiteral("The original changed since opening. Open it again before saving.");
  auto source = kolo::core::RegularFile::open(snapshot.path.toStdString());
  if (!source) return fail(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
  if (static_cast<qint64>(source->size()) != snapshot.size) return fail(changed);

  TagStagingPlan plan;
  if (!planTagStaging(*source, snapshot, drafts, false, cancel, plan, refusal)) return refusal;

  StagingFile staging(target.absolutePath(), QStringLiteral(".sonmill-"), "." + target.suffix());
  if (!staging.isOpen()) return fail(staging.errorText());
  // mkstemp makes the file 0600; the copy takes the source's bits instead.
  if (!staging.copyPermissionsOf(source->descriptor()) || !staging.write(plan.newTag)) return fail(staging.errorText());
  Sha256 sourceDigest;
  Sha256 outputDigest;
  sourceDigest.add(plan.leading.left(plan.audioOffset));
  outputDigest.add(plan.newTag);
  const CopyTarget copyTarget = copyTargetOf(staging);
  qint64 readTotal = 0;
  switch (streamAudio(*source, snapshot, plan, copyTarget, nullptr, sourceDigest, outputDigest, cancel, readTotal)) {
    case AudioCopyStop::Done: break;
    case AudioCopyStop::Cancelled: return fail(kCancelledMessage, true);
    case AudioCopyStop::Unreadable: return fail(QStringLiteral("Could not read the original. The copy was cancelled."));
    case AudioCopyStop::Overrun: return fail(changed);
    case AudioCopyStop::TargetFailed:
    case AudioCopyStop::BackupFailed: return fail(staging.errorText());
  }
  if (currentFileSize(*source) != snapshot.size || readTotal != snapshot.size - plan.audioOffset ||
      sourceDigest.result() != snapshot.identity)
    return fail(changed);
  if (plan.id3v1) {
    if (!staging.write(plan.newSecondary)) return fail(staging.errorText());
    outputDigest.add(plan.newSecondary);
  }
  const QByteArray output = outputDigest.result();
  if (cancelRequested(cancel)) return fail(kCancelledMessage, true);
  if (!staging.sync()) return fail(staging.errorText());

  const bool staged = drafts.contains(kId3Key) || plan.id3v1 || !mp3 || plan.chapters;
  QString sentence;
  if (staged && !verifyConvertedTag(staging.descriptor(), plan.newTag, output, cancel, sentence))
    return fail(sentence, cancelRequested(cancel));
  FileSnapshot stagedSnapshot;
  if (!mp3) {
    FileResult reread = readMetadata(staging.path(), cancel);
    if (!reread.ok) return reread;
    if (reread.snapshot.identity != output || reread.snapshot.auxiliaryBytes != snapshot.auxiliaryBytes)
      return fail(QStringLiteral("Elementary audio changed during metadata staging. Original preserved."));
    stagedSnapshot = reread.snapshot;
  }
  if (staged) {
    const FileResult current = readMetadata(snapshot.path, cancel);
    if (!current.ok) return current;
    if (current.snapshot.identity != snapshot.identity)
      return fail(QStringLiteral("The source changed during conversion. Reopen and review again."));
  }
  source.reset();
  if (!staging.publish(target.absoluteFilePath()))
    return fail(QStringLiteral("Could not publish the copy. Choose a new writable filename."));
  syncFolderOf(target.absoluteFilePath());

  FileResult result;
  result.ok = true;
  result.snapshot = mp3 ? writtenMp3Snapshot(snapshot, plan, output) : stagedSnapshot;
  result.snapshot.path = QFileInfo(target.absoluteFilePath()).canonicalFilePath();
  return result;
}

}  // namespace sonmill
