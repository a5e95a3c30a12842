// The steps the in-place write and the save copy of a leading-ID3 file share:
// the new tags, proved before a byte is written, and the one pass that
// streams the audio behind them.
#pragma once

#include "worker/file_result.h"
#include "worker/media_write.h"

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

class Sha256;
class StagingFile;

struct TagStagingPlan {
  QByteArray leading;  // the source's leading tag (its first bytes without one)
  qint64 audioOffset = 0;
  QByteArray newTag;
  QVariantMap inspection;  // the new tag read back
  QVariantMap newFields;   // its projection as a draft
  bool chapters = false;
  bool id3v1 = false;  // a reviewed secondary tag change is staged
  qint64 drop = 0;     // final source bytes the new file leaves out
  QByteArray newSecondary;
};

// The first checks of both writers: the cancel flag, admission, the format
// label (empty for a container file) and staged ID3 reviews on a container
// file. False with the job's result in `failure`.
bool admitTagWrite(const FileSnapshot& snapshot, const QVariantMap& draft, const CancelFlagRef& cancel, QString& label,
                   FileResult& failure);

// Plans the new leading and secondary tags of `draft` and proves their values
// and chapters. False with the job's result in `failure` on a refusal.
bool planTagStaging(const kolo::core::RegularFile& source, const FileSnapshot& snapshot, const QVariantMap& draft,
                    bool preventEmptyWrite, const CancelFlagRef& cancel, TagStagingPlan& plan, FileResult& failure);

enum class AudioCopyStop { Done, Cancelled, Unreadable, Overrun, TargetFailed, BackupFailed };

// Streams the source from the audio offset in 1 MiB reads: the kept bytes to
// `target` and the output digest, every byte to `backup` (may be null) and
// the source digest. `readTotal` counts what was read.
AudioCopyStop streamAudio(const kolo::core::RegularFile& source, const FileSnapshot& snapshot,
                          const TagStagingPlan& plan, const CopyTarget& target, StagingFile* backup,
                          Sha256& sourceDigest, Sha256& outputDigest, const CancelFlagRef& cancel, qint64& readTotal);

// The state of an MP3 after the plan was written with `identity`.
FileSnapshot writtenMp3Snapshot(const FileSnapshot& source, const TagStagingPlan& plan, const QByteArray& identity);

}  // namespace sonmill
