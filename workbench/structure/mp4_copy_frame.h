// The frame every MP4 chapter copy job follows: the destination rule, the
// reviewed source checked and planned again, the source relocated into a
// staging file with its old movie atom as free space, and publication that
// never replaces a file.
#pragma once

#include "media/regular_file.h"
#include "worker/file_result.h"
#include "worker/publish_file.h"
#include "worker/sha256.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace sonmill {

inline const QString kReopenSourceMessage = QStringLiteral("Cannot reopen the reviewed MP4 source.");

// A new same-format file in an existing folder, never the source or anything
// that exists (not even a broken link), beside a source reached without links.
bool mp4CopyDestinationAllowed(const QString& sourcePath, const QString& destination);

// The request's values in one canonical form without "reviewed": a plan that
// came back through QML, with its integers as doubles, reads the same.
QString canonicalMp4Request(QVariantMap request);

// The reviewed source as the job found it again.
struct ReverifiedMp4Source {
  QVariantMap report;  // the fresh structure report
  QByteArray digest;   // the whole source's SHA-256
  std::optional<kolo::core::RegularFile> file;
  qint64 size = 0;
};

// Checks the source again, plans again with `plan`, compares the plans, hashes
// and reopens the source. False with `failure` set at the first problem.
bool reverifyMp4Source(const QVariantMap& request, const std::function<QVariantMap(const QVariantMap&)>& plan,
                       const QString& changedMessage, const CancelFlagRef& cancel, ReverifiedMp4Source& source,
                       FileResult& failure);

// `count` bytes from `offset` of the source into the staging file, in 1 MiB
// blocks, each added to `digest`.
bool copyUnchangedMp4Bytes(const kolo::core::RegularFile& source, qint64 offset, StagingFile& staged, qint64 count,
                           const CancelFlagRef& cancel, Sha256& digest, QString& message);

// The source with its movie atom [moovOffset, +moovSize) written as a "free"
// atom of the same size. False with `failure` set.
bool stageRelocatedMp4Source(const ReverifiedMp4Source& source, StagingFile& staged, qint64 moovOffset,
                             qint64 moovSize, const QString& freeHeaderMessage, const CancelFlagRef& cancel,
                             Sha256& digest, FileResult& failure);

bool writeStaged(StagingFile& staged, QByteArrayView bytes, Sha256& digest);

inline const QString kCopyDestinationRule =
    QStringLiteral("Choose a new same-format file in an existing folder; existing files and links are protected.");

// An atom header of `type` and `size` at `at` inside `bytes`.
bool atomHeaderAt(const QByteArray& bytes, qint64 at, QByteArrayView type, qint64 size);

// The staged copy checked whole; `accepted` judges its report against the
// fresh source report. Empty report with `failure` set when refused.
QVariantMap verifyStagedMp4Copy(const StagingFile& staged, const QString& runningDigest,
                                const ReverifiedMp4Source& source,
                                const std::function<bool(const QVariantMap&)>& accepted,
                                const QString& refusedMessage, const CancelFlagRef& cancel, FileResult& failure);

// The source hashed once more, then the staged file moved to `destination`.
FileResult publishMp4Copy(StagingFile& staged, const ReverifiedMp4Source& source, const QString& sourcePath,
                          const QString& destination, QVariantMap stagedReport, const CancelFlagRef& cancel);

}  // namespace sonmill
