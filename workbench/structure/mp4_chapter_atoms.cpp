#include "structure/mp4_chapter_atoms.h"

#include "structure/chapter_timeline.h"
#include "structure/mp4_atom_rebuild.h"

#include <QVariantMap>
#include <QtEndian>

#include <cmath>

namespace sonmill {
namespace {

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

std::vector<std::uint64_t> numbers(const QVariantList& list) {
  std::vector<std::uint64_t> values;
  values.reserve(list.size());
  for (const QVariant& value : list) {
    // A negative or fractional value can never be a size or duration.
    const double number = value.toDouble();
    values.push_back(number < 0 || number != std::floor(number) ? 0 : value.toULongLong());
  }
  return values;
}

QByteArray answer(const std::string& atom, const std::string& failure, QString& message) {
  if (atom.empty()) message = QString::fromStdString(failure);
  return QByteArray::fromStdString(atom);
}

}  // namespace

QByteArray rebuildMp4ChapterList(const QByteArray& original, const QVariantList& entries, QString& message) {
  std::vector<atoms::ChapterEntry> chapters;
  chapters.reserve(entries.size());
  for (const QVariant& item : entries) {
    const QVariantMap entry = item.toMap();
    chapters.push_back({entry.value("title").toString().toUtf8().toStdString(), entry.value("startTime").toDouble()});
  }
  std::string failure;
  return answer(atoms::rebuildChapterList(view(original), chapters, failure), failure, message);
}

QByteArray rebuildMp4ChunkOffsets(const QByteArray& original, bool wide, quint64 offset, QString& message) {
  std::string failure;
  return answer(atoms::rebuildChunkOffsets(view(original), wide, offset, failure), failure, message);
}

QByteArray rebuildMp4SampleToChunk(const QByteArray& original, quint64 samplesPerChunk, QString& message) {
  std::string failure;
  return answer(atoms::rebuildSampleToChunk(view(original), samplesPerChunk, failure), failure, message);
}

QByteArray rebuildMp4SampleSizes(const QByteArray& original, const QVariantList& sizes, QString& message) {
  std::string failure;
  return answer(atoms::rebuildSampleSizes(view(original), numbers(sizes), failure), failure, message);
}

QByteArray rebuildMp4SampleTiming(const QByteArray& original, const QVariantList& durations, QString& message) {
  std::string failure;
  return answer(atoms::rebuildSampleTiming(view(original), numbers(durations), failure), failure, message);
}

bool chapterListMatches(const QVariantList& readBack, const QVariantList& proposed) {
  if (readBack.size() != proposed.size()) return false;
  for (qsizetype i = 0; i < readBack.size(); ++i) {
    const QVariantMap chapter = readBack[i].toMap();
    const QVariantMap entry = proposed[i].toMap();
    if (chapter.value("title").toString() != entry.value("title").toString() ||
        !(std::abs(chapter.value("start100ns").toDouble() / 10000000.0 - entry.value("startTime").toDouble()) <=
          kChapterAgreementSeconds))
      return false;
  }
  return true;
}

void putBigEndian32(QByteArray& bytes, qsizetype offset, quint32 value) { qToBigEndian(value, bytes.data() + offset); }

}  // namespace sonmill
