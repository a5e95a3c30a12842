// The one writer of text-track recoveries, title edits and chapter edits.
#include "inspection/file_reads.h"
#include "structure/chapter_timeline.h"
#include "structure/mp4_chapter_atoms.h"
#include "structure/mp4_chapter_copy.h"
#include "structure/mp4_chapter_plans.h"
#include "structure/mp4_copy_frame.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace sonmill {
namespace {

constexpr qint64 kMaxMovieSize = 16777216;
constexpr qint64 kMax32 = 4294967295LL;
const QByteArray kTextEncoding = QByteArray::fromHex("0000000c656e636400000100");

enum class Kind { Recovery, TitleEdit, ChapterEdit };

struct AtomPatch {
  qint64 offset;  // from the start of the movie atom
  qint64 size;
  QByteArray bytes;
};

qint64 int64Of(const QVariantMap& map, const char* key) { return map.value(key).toLongLong(); }

bool fitsAt(const QByteArray& bytes, qint64 at, qint64 length) { return at >= 0 && at + length <= bytes.size(); }

QVariantMap planFor(Kind kind, const QVariantMap& report, const QVariantList& targetEntries) {
  QVariantList titles;
  for (const QVariant& entry : targetEntries) titles.append(entry.toMap().value("title"));
  switch (kind) {
    case Kind::TitleEdit: return planMp4ChapterTitleEdit(report, titles);
    case Kind::ChapterEdit: return planMp4ChapterCopy(report, targetEntries, QStringLiteral("chapter-edit"));
    case Kind::Recovery: break;
  }
  return planMp4ChapterCopy(report, {}, QString());
}

// The appended media atom: the rebuilt text samples back to back.
QByteArray chapterMediaAtom(const QVariantMap& request, QString& message) {
  const auto size = static_cast<qint32>(int64Of(request, "newMdatSize"));
  if (size < 8) {
    message = QStringLiteral("Rebuilt chapter media size is invalid.");
    return {};
  }
  QByteArray atom(size, '\0');
  putBigEndian32(atom, 0, static_cast<quint32>(size));
  atom.replace(4, 4, "mdat");
  const QVariantList entries = request.value("targetEntries").toList();
  const QVariantList sizes = request.value("sampleSizes").toList();
  qint64 at = 8;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QByteArray title = entries[i].toMap().value("title").toString().toUtf8();
    const qint64 length = title.size() + 14;
    if (title.size() > 0xFFFF || i >= sizes.size() || length != sizes[i].toLongLong() || !fitsAt(atom, at, length)) {
      message = QStringLiteral("Rebuilt chapter sample differs from review.");
      return {};
    }
    qToBigEndian(static_cast<quint16>(title.size()), atom.data() + at);
    atom.replace(at + 2, title.size(), title);
    atom.replace(at + 2 + title.size(), kTextEncoding.size(), kTextEncoding);
    at += length;
  }
  if (at != atom.size()) {
    message = QStringLiteral("Rebuilt chapter sample extent differs from review.");
    return {};
  }
  return atom;
}

class MovieEdit {
 public:
  MovieEdit(QByteArray movie, const QVariantMap& request, qint64 sourceSize)
      : movie_(std::move(movie)), request_(request), m_(int64Of(request, "moovOffset")), s_(sourceSize) {}

  QByteArray& movie() { return movie_; }
  qint64 at(const char* key) const { return int64Of(request_, key) - m_; }

  // Sizes and chunk offsets of the chapter samples in place. P ends where
  // the appended samples end.
  QString storeSampleTables(qint64& p) {
    const bool rebuild = request_.value("rebuildSampleMap").toBool();
    const bool wide = request_.value("chunkOffsetType") == "co64";
    const QVariantList sizes = request_.value("sampleSizes").toList();
    const qint64 z = at("stszOffset");
    const qint64 o = at("chunkOffsetOffset");
    const QString tablesChanged = QStringLiteral("Chapter sample tables changed since review.");
    if (!rebuild) {
      if (request_.value("fixedSampleSize").toULongLong() != 0) {
        if (sizes.isEmpty() || !fitsAt(movie_, z + 12, 4)) return tablesChanged;
        putBigEndian32(movie_, z + 12, static_cast<quint32>(sizes.first().toLongLong()));
      } else {
        for (qsizetype i = 0; i < sizes.size(); ++i) {
          if (!fitsAt(movie_, z + 20 + 4 * i, 4)) return tablesChanged;
          putBigEndian32(movie_, z + 20 + 4 * i, static_cast<quint32>(sizes[i].toLongLong()));
        }
      }
    }
    p = s_ + 8;
    const QVariantList chunks = request_.value("chunks").toList();
    for (qsizetype k = 0; k < chunks.size(); ++k) {
      const QVariantMap chunk = chunks[k].toMap();
      if (!wide && p > kMax32) return QStringLiteral("A rebuilt chunk offset exceeds its table.");
      if (!rebuild) {
        const qint64 entry = o + 16 + (wide ? 8 : 4) * k;
        if (!fitsAt(movie_, entry, wide ? 8 : 4)) return tablesChanged;
        if (wide)
          qToBigEndian(static_cast<quint64>(p), movie_.data() + entry);
        else
          putBigEndian32(movie_, entry, static_cast<quint32>(p));
      }
      const qint64 first = int64Of(chunk, "firstSample");
      for (qint64 i = first; i < first + int64Of(chunk, "count"); ++i) {
        if (i < 0 || i >= sizes.size()) return tablesChanged;
        p += sizes[i].toLongLong();
      }
    }
    return {};
  }

  // The chapter list, and for a chapter edit the timing, the sample map and
  // the timing ancestors: sizes stored first, then patches from the highest
  // offset down so every recorded offset holds when its patch is made.
  QString edit(Kind kind) {
    const qint64 n = movie_.size();
    const qint64 u = at("udtaOffset");
    const qint64 h = at("chplOffset");
    const qint64 chplSize = int64Of(request_, "chplSize");
    if (u < 8 || h < u + 8 || chplSize < 13 || h + chplSize > n ||
        !atomHeaderAt(movie_, u, "udta", int64Of(request_, "udtaSize")) || !atomHeaderAt(movie_, h, "chpl", chplSize) ||
        static_cast<quint8>(movie_[h + 8]) != int64Of(request_, "chplVersion"))
      return QStringLiteral("The reviewed chapter-list ancestry changed.");
    QString message;
    const QByteArray chpl = rebuildMp4ChapterList(movie_.mid(h, chplSize), request_.value("targetEntries").toList(), message);
    if (chpl.isEmpty()) return message;
    QList<AtomPatch> patches{{h, chplSize, chpl}};
    if (kind == Kind::ChapterEdit) {
      if (const QString problem = timingPatches(patches); !problem.isEmpty()) return problem;
    }
    putBigEndian32(movie_, u, static_cast<quint32>(int64Of(request_, "udtaSize") + chpl.size() - chplSize));
    std::sort(patches.begin(), patches.end(), [](const AtomPatch& a, const AtomPatch& b) { return a.offset > b.offset; });
    for (const AtomPatch& patch : patches) movie_.replace(patch.offset, patch.size, patch.bytes);
    if (movie_.size() > kMaxMovieSize) return QStringLiteral("The edited movie atom exceeds 16 MiB.");
    putBigEndian32(movie_, 0, static_cast<quint32>(movie_.size()));
    return {};
  }

 private:
  QString timingPatches(QList<AtomPatch>& patches) {
    const qint64 n = movie_.size();
    const qint64 t = at("sttsOffset");
    const qint64 sttsSize = int64Of(request_, "sttsSize");
    if (t < 8 || sttsSize < 24 || t + sttsSize > n || !atomHeaderAt(movie_, t, "stts", sttsSize))
      return QStringLiteral("The reviewed chapter timing atom changed.");
    QString message;
    const QByteArray timing =
        rebuildMp4SampleTiming(movie_.mid(t, sttsSize), request_.value("sampleDurations").toList(), message);
    if (timing.isEmpty()) return message;
    patches.append({t, sttsSize, timing});
    qint64 growth = timing.size() - sttsSize;
    if (request_.value("rebuildSampleMap").toBool()) {
      const bool wide = request_.value("chunkOffsetType") == "co64";
      const qint64 count = request_.value("targetEntries").toList().size();
      const AtomPatch tables[] = {
          {at("stszOffset"), int64Of(request_, "stszSize"), {}},
          {at("stscOffset"), int64Of(request_, "stscSize"), {}},
          {at("chunkOffsetOffset"), int64Of(request_, "chunkOffsetSize"), {}}};
      const QByteArray rebuilt[] = {
          rebuildMp4SampleSizes(movie_.mid(tables[0].offset, tables[0].size), request_.value("sampleSizes").toList(),
                                message),
          message.isEmpty() ? rebuildMp4SampleToChunk(movie_.mid(tables[1].offset, tables[1].size),
                                                      static_cast<quint64>(count), message)
                            : QByteArray(),
          message.isEmpty() ? rebuildMp4ChunkOffsets(movie_.mid(tables[2].offset, tables[2].size), wide,
                                                     static_cast<quint64>(s_ + 8), message)
                            : QByteArray()};
      if (!message.isEmpty()) return message;
      for (int i = 0; i < 3; ++i) {
        patches.append({tables[i].offset, tables[i].size, rebuilt[i]});
        growth += rebuilt[i].size() - tables[i].size;
      }
    }
    for (const QVariant& item : request_.value("timingAncestors").toList()) {
      const QVariantMap ancestor = item.toMap();
      const qint64 r = int64Of(ancestor, "offset") - m_;
      const qint64 size = int64Of(ancestor, "size");
      if (r < 8 || size < 8 || r + size > n ||
          !atomHeaderAt(movie_, r, ancestor.value("type").toString().toLatin1(), size))
        return QStringLiteral("The reviewed chapter timing ancestry changed.");
      if (size + growth < 8 || size + growth > kMax32)
        return QStringLiteral("A rebuilt chapter sample-table ancestor exceeds its size bound.");
      putBigEndian32(movie_, r, static_cast<quint32>(size + growth));
    }
    return {};
  }

  QByteArray movie_;
  const QVariantMap& request_;
  qint64 m_;
  qint64 s_;
};

// The staged copy's samples are the reviewed entries, read from the appended atom.
bool samplesAsReviewed(const QVariantMap& report, const QVariantMap& request) {
  const QVariantList entries = request.value("targetEntries").toList();
  const QVariantList samples = report.value("chapterSamples").toMap().value("samples").toList();
  if (samples.size() != entries.size()) return false;
  for (qsizetype i = 0; i < samples.size(); ++i) {
    const QVariantMap sample = samples[i].toMap();
    const QVariantMap entry = entries[i].toMap();
    if (sample.value("title").toString() != entry.value("title").toString() ||
        !(std::abs(sample.value("startTime").toDouble() - entry.value("startTime").toDouble()) <=
          kChapterAgreementSeconds) ||
        sample.value("offset").toLongLong() < int64Of(request, "sourceSize") + 8)
      return false;
  }
  for (const QVariant& model : report.value("containerLayout").toMap().value("chapterModels").toList())
    if (model.toMap().value("kind") == "nero-chpl" && chapterListMatches(model.toMap().value("chapters").toList(), entries))
      return true;
  return false;
}

}  // namespace

FileResult saveMp4ChapterCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel) {
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  const QString mode = request.value("mode").toString();
  if (!mode.isEmpty() && mode != "title-edit" && mode != "chapter-edit")
    return FileResult::failure(QStringLiteral("Unknown MP4 chapter copy plan."));
  const Kind kind = mode == "title-edit" ? Kind::TitleEdit : mode == "chapter-edit" ? Kind::ChapterEdit : Kind::Recovery;
  if (!request.value("reviewed").toBool()) return FileResult::failure(QStringLiteral("A reviewed MP4 chapter plan is required."));
  const QString sourcePath = request.value("sourcePath").toString();
  if (!mp4CopyDestinationAllowed(sourcePath, destination)) return FileResult::failure(kCopyDestinationRule);

  FileResult failure;
  ReverifiedMp4Source source;
  const QVariantList targetEntries = request.value("targetEntries").toList();
  if (!reverifyMp4Source(request, [&](const QVariantMap& report) { return planFor(kind, report, targetEntries); },
                         QStringLiteral("The MP4 source or chapter text-track plan changed. Review it again."), cancel,
                         source, failure))
    return failure;

  const qint64 m = int64Of(request, "moovOffset");
  const qint64 n = int64Of(request, "moovSize");
  const qint64 s = source.size;
  if (m < 0 || n < 8 || n > kMaxMovieSize || m > s - n)
    return FileResult::failure(QStringLiteral("The reviewed movie atom moved outside its checked extent."));
  const auto movieRead = readExactly(*source.file, m, n);
  if (!movieRead || !atomHeaderAt(*movieRead, 0, "moov", n))
    return FileResult::failure(QStringLiteral("The reviewed movie atom changed."));
  MovieEdit movie(*movieRead, request, s);
  const bool wide = request.value("chunkOffsetType") == "co64";
  const struct {
    const char* offset;
    const char* size;
    QByteArrayView type;
  } tables[] = {{"stszOffset", "stszSize", "stsz"},
                {"stscOffset", "stscSize", "stsc"},
                {"chunkOffsetOffset", "chunkOffsetSize", wide ? "co64" : "stco"}};
  for (const auto& table : tables) {
    const qint64 at = movie.at(table.offset);
    const qint64 size = int64Of(request, table.size);
    if (at < 8 || at + size > n || !atomHeaderAt(movie.movie(), at, table.type, size))
      return FileResult::failure(QStringLiteral("Chapter sample tables changed since review."));
  }
  QString message;
  const QByteArray media = chapterMediaAtom(request, message);
  if (media.isEmpty()) return FileResult::failure(message);
  qint64 p = 0;
  if (const QString problem = movie.storeSampleTables(p); !problem.isEmpty()) return FileResult::failure(problem);
  if (kind != Kind::Recovery) {
    if (const QString problem = movie.edit(kind); !problem.isEmpty()) return FileResult::failure(problem);
  }
  if (p != s + media.size() || s + movie.movie().size() + media.size() != int64Of(request, "expectedOutputSize"))
    return FileResult::failure(QStringLiteral("Rebuilt chapter offsets or output size differ from review."));

  const Mp4CopyStaging staging{
      QStringLiteral(".sonmill-mp4-track-"),
      QStringLiteral("Could not stage the old movie atom as free space."),
      {media, movie.movie()},
      QStringLiteral("Could not finish rebuilt chapter media/movie atoms."),
      [&request](const QVariantMap& report) { return samplesAsReviewed(report, request); },
      QStringLiteral("Staged MP4 text samples, chapter list, streams or audio differ from review. Original preserved.")};
  return stageAndPublishMp4Copy(staging, source, request, destination, cancel);
}

FileResult saveMp4ChapterTitleCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel) {
  if (request.value("mode") != "title-edit")
    return FileResult::failure(QStringLiteral("A reviewed MP4 chapter-title plan is required."));
  return saveMp4ChapterCopy(request, destination, cancel);
}

FileResult saveMp4ChapterEditCopy(const QVariantMap& request, const QString& destination, const CancelFlagRef& cancel) {
  if (request.value("mode") != "chapter-edit")
    return FileResult::failure(QStringLiteral("A reviewed MP4 chapter edit plan is required."));
  return saveMp4ChapterCopy(request, destination, cancel);
}

}  // namespace sonmill
