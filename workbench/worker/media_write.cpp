#include "worker/media_write.h"

#include "media/regular_file.h"
#include "worker/chapter_edits.h"
#include "worker/field_keys.h"
#include "worker/media_adapter.h"
#include "worker/publish_file.h"
#include "worker/read_metadata.h"
#include "worker/sha256.h"
#include "worker/value_preservation.h"
#include "worker/writer_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace sonmill {
namespace {

constexpr qint64 kBlock = 1048576;
constexpr qint64 kMaxSize = 4294967296LL;

qint64 descriptorSize(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 ? static_cast<qint64>(status.st_size) : -1;
}

// What the review handed over must survive a hex round trip in lower case.
bool isApprovedHash(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return text.size() == 64 && QByteArray::fromHex(bytes).toHex() == bytes;
}

QString replyError(const kolo::json::Value& reply, const char* fallback) {
  if (reply.is_object() && reply.contains("error") && reply["error"].is_string())
    return QString::fromStdString(reply["error"].get<std::string>());
  return QString::fromUtf8(fallback);
}

bool replyOk(const kolo::json::Value& reply) { return reply.is_object() && reply.value("ok", false) == true; }

}  // namespace

CopyTarget copyTargetOf(StagingFile& file) {
  return {[&file](QByteArrayView bytes) { return file.write(bytes); }, [] { return true; },
          [&file] { return file.errorText(); }};
}

CopyTarget copyTargetOf(QSaveFile& file) {
  // Qt reports a failed buffered write as "Unknown error"; the system's
  // reason (a full disk) is what the user can act on.
  const auto reason = std::make_shared<int>(0);
  const auto noting = [reason](bool ok) {
    if (!ok && errno != 0) *reason = errno;
    return ok;
  };
  return {[&file, noting](QByteArrayView bytes) {
            errno = 0;
            return noting(file.write(bytes.data(), bytes.size()) == bytes.size());
          },
          [&file, noting] {
            errno = 0;
            return noting(file.flush());
          },
          [&file, reason] { return *reason ? QString::fromLocal8Bit(std::strerror(*reason)) : file.errorString(); }};
}

bool copyWithDigest(int source, const CopyTarget& target, Sha256& hash, const CancelFlagRef& cancel) {
  const qint64 size = descriptorSize(source);
  if (size < 1 || size > kMaxSize || ::lseek(source, 0, SEEK_SET) != 0) return false;
  QByteArray block(kBlock, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    if (cancelRequested(cancel)) return false;
    const ssize_t got = ::read(source, block.data(), static_cast<size_t>(block.size()));
    if (got < 0 || total + got > size) return false;
    if (got == 0) break;
    const QByteArrayView piece(block.constData(), got);
    if (!target.write(piece)) return false;
    hash.add(piece);
    total += got;
  }
  return total == size && descriptorSize(source) == size && target.flush();
}

FileResult writeMediaMetadata(const FileSnapshot& snapshot, const QVariantMap& draft, const QString& destination,
                              bool inPlace, const WriteOptions& options, const CancelFlagRef& cancel) {
  QString backupPath;
  const auto fail = [&](const QString& text) {
    FileResult result = FileResult::failure(text, cancelRequested(cancel));
    result.backupPath = backupPath;
    return result;
  };
  const QString unreviewedDff = QStringLiteral("Review and apply native DFF text choices before saving metadata.");
  if (snapshot.formatLabel != "Dff") {
    if (draft.contains(kDffKey) || draft.contains(kDffExpectedKey))
      return fail(QStringLiteral("Native DFF review cannot be applied to another format."));
  } else if (draft.contains(kDffKey) ? !isApprovedHash(draft.value(kDffExpectedKey).toString())
                                     : draft != snapshot.fields) {
    return fail(unreviewedDff);
  }
  if (cancelRequested(cancel)) return fail(kCancelledMessage);
  const QFileInfo sourceInfo(snapshot.path);
  if (sourceInfo.isSymLink() || !sourceInfo.isFile() || !sourceInfo.isReadable())
    return fail(QStringLiteral("The source is no longer a readable regular file."));
  const QFileInfo targetInfo(inPlace ? snapshot.path : destination);
  if (!inPlace && (targetInfo.exists() || targetInfo.isSymLink()))
    return fail(QStringLiteral("Choose a new filename; existing files are protected."));
  if (targetInfo.suffix().compare(sourceInfo.suffix(), Qt::CaseInsensitive) != 0)
    return fail(QStringLiteral("Keep the original file extension; saving does not convert audio."));
  std::optional<WriterLock> lock;
  if (inPlace) {
    if (!sourceInfo.isWritable()) return fail(QStringLiteral("The current file is read-only."));
    if (options.preventEmptyWrite && allEditableFieldsBlank(draft))
      return fail(QStringLiteral("Clearing every standard field is blocked in Settings."));
    lock.emplace(snapshot.path);
    if (!lock->tryTake()) return fail(QStringLiteral("Another Sonmill writer holds this file."));
  }

  auto source = kolo::core::RegularFile::open(snapshot.path.toStdString());
  if (!source || static_cast<qint64>(source->size()) != snapshot.size)
    return fail(QStringLiteral("The source changed. Open it again."));
  const QDateTime modified = QFileInfo(snapshot.path).lastModified();
  StagingFile staged(targetInfo.absolutePath(), QStringLiteral(".sonmill-media-"), "." + sourceInfo.suffix());
  if (!staged.isOpen() || (!inPlace && !staged.copyPermissionsOf(source->descriptor())))
    return fail(QStringLiteral("Cannot create a temporary file in the selected folder."));
  {
    Sha256 digest;
    if (!copyWithDigest(source->descriptor(), copyTargetOf(staged), digest, cancel) ||
        digest.result() != snapshot.identity)
      return fail(QStringLiteral("The source changed or staging failed. Original preserved."));
  }
  QVariantMap request = draft;
  request.remove(kDffExpectedKey);
  const kolo::json::Value reply = runMediaAdapter(staged.descriptor(), &request, cancel);
  if (!replyOk(reply)) return fail(replyError(reply, "Metadata staging failed."));

  // The read-back computes the staged copy's audio facts (and reports their
  // failure) itself; one run of the tools instead of two over the whole file.
  FileResult result = readMetadata(staged.path(), cancel);
  if (!result.ok) return result;
  const FileSnapshot& after = result.snapshot;
  if (snapshot.auxiliaryBytes.isEmpty() || after.auxiliaryBytes != snapshot.auxiliaryBytes)
    return fail(QStringLiteral("Audio preservation check failed. Original preserved."));
  QString error;
  if (draft.contains(kDffKey)) {
    if (QString::fromLatin1(after.identity.toHex()) != draft.value(kDffExpectedKey).toString())
      return fail(QStringLiteral("DFF staged bytes differ from the reviewed result. Original preserved."));
  } else if (snapshot.originalMetadata.value("sourceReadOnly").toBool() && after.identity != snapshot.identity) {
    return fail(QStringLiteral("Read-only metadata copy changed source bytes. Original preserved."));
  }
  if (!checkValuePreservation(draft, after.fields, snapshot.formatLabel, error, after.originalMetadata) ||
      !verifyStagedChapters(snapshot, draft, after, cancel, error))
    return fail(error);

  if (inPlace && options.backupBeforeWrite) {
    StagingFile backup(sourceInfo.absolutePath(), QStringLiteral(".sonmill-backup-"), QStringLiteral(".tmp"));
    Sha256 digest;
    if (!backup.isOpen() || !copyWithDigest(source->descriptor(), copyTargetOf(backup), digest, cancel) ||
        digest.result() != snapshot.identity || !backup.sync())
      return fail(QStringLiteral("A complete backup could not be created. Original preserved."));
    const QString name = backupPathFor(snapshot.path, QDateTime::currentDateTime());
    if (!backup.publish(name)) return fail(QStringLiteral("Cannot publish the backup. Original preserved."));
    syncFolderOf(name);
    backupPath = name;
  }
  source.reset();

  QSaveFile save(snapshot.path);
  if (inPlace) {
    save.setDirectWriteFallback(false);
    Sha256 digest;
    if (!save.open(QIODevice::WriteOnly) || !copyWithDigest(staged.descriptor(), copyTargetOf(save), digest, cancel) ||
        digest.result() != after.identity)
      return fail(QStringLiteral("Cannot stage atomic replacement. Backup retained: ") + backupPath);
    // Last thing done to the new file, so nothing moves the time again.
    if (options.preserveModifiedTime && !save.setFileTime(modified, QFileDevice::FileModificationTime))
      return fail(QStringLiteral("Cannot preserve the original modification time."));
  }
  const FileResult again = readMetadata(snapshot.path, cancel);
  if (!again.ok || again.snapshot.identity != snapshot.identity || cancelRequested(cancel))
    return fail(QStringLiteral("The original changed before publication. Backup retained: ") + backupPath);
  const QString published = targetInfo.absoluteFilePath();
  const bool done = inPlace ? save.commit() : staged.sync() && staged.publish(published);
  if (!done) return fail(QStringLiteral("Cannot publish metadata output. Backup retained: ") + backupPath);
  syncFolderOf(published);

  result.snapshot.path = QFileInfo(published).canonicalFilePath();
  result.backupPath = backupPath;
  result.published = inPlace;
  if (inPlace && options.verifyAfterWrite) {
    const FileResult check = readMetadata(published, cancel);
    if (!check.ok || check.snapshot.identity != after.identity) {
      result.ok = false;
      result.message = QStringLiteral("Metadata was written, but post-write verification failed. Backup retained: ") + backupPath;
    }
  }
  return result;
}

FileResult previewDffNativeText(const FileSnapshot& snapshot, const QVariantMap& drafts, const QString& policy,
                                const CancelFlagRef& cancel) {
  const auto fail = [&](const QString& text) { return FileResult::failure(text, cancelRequested(cancel)); };
  if (cancelRequested(cancel)) return fail(kCancelledMessage);
  if (snapshot.formatLabel != "Dff" || snapshot.originalMetadata.value("sourceReadOnly").toBool() ||
      (policy != "sync" && policy != "preserve" && policy != "remove"))
    return fail(QStringLiteral("Choose a supported native DFF text policy."));
  if (drafts.contains(kDffKey) || drafts.contains(kDffExpectedKey))
    return fail(QStringLiteral("Clear the staged DFF review before changing its choice."));
  auto source = kolo::core::RegularFile::open(snapshot.path.toStdString());
  if (!source || static_cast<qint64>(source->size()) != snapshot.size)
    return fail(QStringLiteral("The source changed. Open it again."));
  StagingFile copy(QDir::tempPath(), QStringLiteral("sonmill-dff-review-"), QStringLiteral(".dff"));
  Sha256 digest;
  if (!copy.isOpen() || !copyWithDigest(source->descriptor(), copyTargetOf(copy), digest, cancel) ||
      digest.result() != snapshot.identity)
    return fail(QStringLiteral("DFF source changed or review staging failed. Original preserved."));
  QVariantMap request = drafts;
  request.insert(kDffKey, QVariantMap{{"native", policy}});
  const kolo::json::Value reply = runMediaAdapter(copy.descriptor(), &request, cancel);
  if (!replyOk(reply)) return fail(replyError(reply, "DFF review staging failed."));
  FileResult staged = readMetadata(copy.path(), cancel);
  if (!staged.ok) return staged;
  const FileSnapshot& after = staged.snapshot;
  QString error;
  const bool sameAudio = !after.auxiliaryBytes.isEmpty() && after.auxiliaryBytes == snapshot.auxiliaryBytes;
  if (!sameAudio || !checkValuePreservation(drafts, after.fields, QStringLiteral("Dff"), error, after.originalMetadata) ||
      !verifyStagedChapters(snapshot, drafts, after, cancel, error))
    return fail(sameAudio && !error.isEmpty() ? error
                                              : QStringLiteral("Complete DFF audio/chunk/index preservation failed during review."));
  FileResult result;
  result.ok = true;
  result.review = {{"ready", true},
                   {"action", policy},
                   {"approvedHash", QString::fromLatin1(after.identity.toHex())},
                   {"target", after.originalMetadata}};
  if (snapshot.originalMetadata.contains("nativeDff"))
    result.review.insert("sourceNative", snapshot.originalMetadata.value("nativeDff"));
  return result;
}

}  // namespace sonmill
