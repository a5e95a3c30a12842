// DSDIFF chunks read with strict extents, an identity of a file that its
// editable metadata (title, artist, ID3 chunks) and their moves leave
// unchanged, and the relocation of chapter pointers into the sound chunk.
#pragma once

#include "worker/file_result.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kolo::core {
class RegularFile;
}

namespace sonmill {

class Sha256;

struct DffChunk {
  QByteArray id;
  qint64 offset = 0;  // of the 12-byte header
  qint64 size = 0;    // data only: no header, no pad byte
  qint64 dataStart() const { return offset + 12; }
  qint64 end() const { return offset + 12 + size + (size & 1); }
};

bool isDffId3Chunk(const DffChunk& chunk);

// Every failure writes one sentence to `message` and returns empty or false.
class DffChunkReader {
 public:
  DffChunkReader(const kolo::core::RegularFile& file, const CancelFlagRef& cancel, QString& message);

  QByteArray readBytes(qint64 offset, qint64 length);
  std::optional<DffChunk> readChunkHeader(qint64 offset, qint64 containerEnd);
  // True only when the last chunk ends exactly at `end`.
  bool readChunks(qint64 begin, qint64 end, std::vector<DffChunk>& list);
  bool hashRange(Sha256& hash, qint64 offset, qint64 length);

  qint64 size() const { return size_; }
  bool fail(const char* text);

 private:
  const kolo::core::RegularFile& file_;
  const CancelFlagRef& cancel_;
  QString& message_;
  qint64 size_;
};

// 64 lower-case hex digits, or empty with one sentence in `message`.
QByteArray readDffIdentity(const QString& path, const CancelFlagRef& cancel, QString& message);

// The one top-level "DSD " or "DST " chunk of a file whose FRM8 size matches its length.
std::optional<DffChunk> findDffSoundChunk(const QString& path, const CancelFlagRef& cancel, QString& message);

// A chapter byte pointer of `source` moved to the same sound byte of
// `rewritten`; false with one sentence in `message` when the sound data
// differ in kind or size or the pointer lies outside them.
bool checkDffChapterPointers(const QString& source, const QString& rewritten, quint64 pointer, quint64& output,
                             const CancelFlagRef& cancel, QString& message);

}  // namespace sonmill
