#include "structure/mp4_chapter_copy.h"

#include "inspection/file_reads.h"
#include "structure/mp4_chapter_atoms.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/mp4_copy_frame.h"

#include <QFileInfo>
#include <QtEndian>

namespace sonmill {
namespace {

constexpr qint64 kMaxMovieSize = 16777216;

quint32 sizeFieldAt(const QByteArray& bytes, qint64 at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

// Every file-level atom still where the check found it, with a plain size.
QString topLevelProblem(const ReverifiedMp4Source& source) {
  for (const QVariant& item : source.report.value("containerLayout").toMap().value("nodes").toList()) {
    const QVariantMap node = item.toMap();
    if (node.value("parent").toLongLong() != -1) continue;
    const qint64 offset = node.value("offset").toLongLong();
    const qint64 size = node.value("size").toLongLong();
    if (offset < 0 || size < 8 || size > 4294967295LL || offset > source.size)
      return QStringLiteral("A top-level MP4 atom is outside the repair bounds.");
    const auto header = readExactly(*source.file, offset, 8);
    if (!header || sizeFieldAt(*header, 0) != size || header->mid(4, 4) != node.value("type").toString().toLatin1())
      return QStringLiteral("A zero-size, extended or changed top-level atom prevents safe movie relocation.");
  }
  return {};
}

}  // namespace

FileResult saveMp4ChapterListCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel) {
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!request.value("reviewed").toBool())
    return FileResult::failure(QStringLiteral("A reviewed MP4 chapter-list plan is required."));
  const QString sourcePath = request.value("sourcePath").toString();
  if (!mp4CopyDestinationAllowed(sourcePath, destination)) return FileResult::failure(kCopyDestinationRule);

  FileResult failure;
  ReverifiedMp4Source source;
  if (!reverifyMp4Source(request, planMp4ChapterListRepair,
                         QStringLiteral("The MP4 source or chapter repair plan changed. Review it again."), cancel,
                         source, failure))
    return failure;
  if (const QString problem = topLevelProblem(source); !problem.isEmpty()) return FileResult::failure(problem);

  const qint64 m = request.value("moovOffset").toLongLong();
  const qint64 n = request.value("moovSize").toLongLong();
  const qint64 udtaOffset = request.value("udtaOffset").toLongLong();
  const qint64 udtaSize = request.value("udtaSize").toLongLong();
  const qint64 chplOffset = request.value("chplOffset").toLongLong();
  const qint64 chplSize = request.value("chplSize").toLongLong();
  if (m < 0 || n < 8 || n > kMaxMovieSize || m > source.size - n || udtaOffset < m + 8 || chplOffset < udtaOffset + 8 ||
      chplSize < 0 || chplOffset + chplSize > m + n)
    return FileResult::failure(QStringLiteral("The reviewed movie atom is no longer at its checked extent."));
  const auto movieRead = readExactly(*source.file, m, n);
  if (!movieRead || !atomHeaderAt(*movieRead, 0, "moov", n))
    return FileResult::failure(QStringLiteral("The reviewed movie atom changed."));
  QByteArray movie = *movieRead;
  const qint64 u = udtaOffset - m;
  const qint64 h = chplOffset - m;
  if (!atomHeaderAt(movie, u, "udta", udtaSize) || !atomHeaderAt(movie, h, "chpl", chplSize))
    return FileResult::failure(QStringLiteral("The reviewed chapter-list ancestry changed."));
  QString message;
  const QByteArray chpl = rebuildMp4ChapterList(movie.mid(h, chplSize), request.value("targetEntries").toList(), message);
  if (chpl.isEmpty()) return FileResult::failure(message);
  // The udta header lies before the list and keeps its place.
  putBigEndian32(movie, u, static_cast<quint32>(udtaSize + chpl.size() - chplSize));
  movie.replace(h, chplSize, chpl);
  if (movie.size() > kMaxMovieSize) return FileResult::failure(QStringLiteral("The rebuilt movie atom exceeds 16 MiB."));
  putBigEndian32(movie, 0, static_cast<quint32>(movie.size()));
  if (source.size + movie.size() != request.value("expectedOutputSize").toLongLong())
    return FileResult::failure(QStringLiteral("The rebuilt file size differs from review."));

  const QVariantList targetEntries = request.value("targetEntries").toList();
  const Mp4CopyStaging staging{
      QStringLiteral(".sonmill-mp4-"),
      QStringLiteral("Could not stage the old movie extent as free space."),
      {movie},
      QStringLiteral("Could not finish the rebuilt movie atom."),
      [&](const QVariantMap& report) {
        if (report.value("chapterSamples").toMap().value("samples") !=
            source.report.value("chapterSamples").toMap().value("samples"))
          return false;
        for (const QVariant& model : report.value("containerLayout").toMap().value("chapterModels").toList())
          if (model.toMap().value("kind") == "nero-chpl" &&
              chapterListMatches(model.toMap().value("chapters").toList(), targetEntries))
            return true;
        return false;
      },
      QStringLiteral("Staged MP4 chapter, stream or complete-audio readback differs from review. Original preserved.")};
  return stageAndPublishMp4Copy(staging, source, request, destination, cancel);
}

}  // namespace sonmill
