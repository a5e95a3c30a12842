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

inline const QString kCopyDestinationRule =
    QStringLiteral("Choose a new same-format file in an existing folder; existing files and links are protected.");

// An atom header of `type` and `size` at `at` inside `bytes`.
bool atomHeaderAt(const QByteArray& bytes, qint64 at, QByteArrayView type, qint64 size);

// How one writer stages its copy: the source with its old movie atom as a
// "free" atom of the same size, then `appended` in order; the staged copy
// checked whole, judged by `accepted` against the fresh source report, and
// published. Each failure has the writer's own sentence.
struct Mp4CopyStaging {
  QString prefix;
  QString freeHeaderMessage;
  QList<QByteArray> appended;
  QString finishMessage;
  std::function<bool(const QVariantMap&)> accepted;
  QString refusedMessage;
};

FileResult stageAndPublishMp4Copy(const Mp4CopyStaging& staging, ReverifiedMp4Source& source,
                                  const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel);

}  // namespace sonmill
