#include "inspection/dff_identity.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"
#include "worker/sha256.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace sonmill {
namespace {

constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qint64 kMaxPiece = 1048576;
constexpr size_t kMaxChunks = 65536;

struct Chunk {
  QByteArray id;
  qint64 offset = 0;
  qint64 size = 0;
  qint64 end() const { return offset + 12 + size + (size & 1); }
};

class Reader {
 public:
  Reader(const kolo::core::RegularFile& file, qint64 size, const CancelFlagRef& cancel, QString& message)
      : file_(file), size_(size), cancel_(cancel), message_(message) {}

  QByteArray read(qint64 offset, qint64 length) {
    if (cancelRequested(cancel_)) return fail("Cancelled.");
    if (offset < 0 || length > kMaxPiece || offset + length > size_) return fail("DFF read extent exceeds bounds.");
    auto bytes = readExactly(file_, offset, length);
    return bytes ? *bytes : fail("Cannot read complete DFF bytes.");
  }

  bool chunks(qint64 begin, qint64 end, std::vector<Chunk>& list) {
    for (qint64 at = begin; at < end;) {
      if (list.size() >= kMaxChunks) return fail("DFF metadata chunk count exceeds bounds."), false;
      if (end > size_ || end - at < 12) return fail("Invalid DFF chunk extent."), false;
      const QByteArray header = read(at, 12);
      if (header.isEmpty()) return false;
      Chunk chunk{header.left(4), at, static_cast<qint64>(qFromBigEndian<quint64>(header.constData() + 4))};
      if (chunk.size < 0 || chunk.size > end - at - 12 || chunk.size + (chunk.size & 1) > end - at - 12)
        return fail("DFF chunk exceeds its container."), false;
      list.push_back(chunk);
      at = chunk.end();
    }
    return true;
  }

  bool hash(Sha256& digest, qint64 offset, qint64 length) {
    for (qint64 done = 0; done < length;) {
      const QByteArray piece = read(offset + done, std::min(kMaxPiece, length - done));
      if (piece.isEmpty()) return false;
      digest.add(piece);
      done += piece.size();
    }
    return true;
  }

  QByteArray fail(const char* text) {
    message_ = QString::fromUtf8(text);
    return {};
  }

 private:
  const kolo::core::RegularFile& file_;
  qint64 size_;
  const CancelFlagRef& cancel_;
  QString& message_;
};

bool isId3(const Chunk& chunk) { return chunk.id == "ID3 " || chunk.id == "id3 "; }

void addCount(Sha256& digest, quint64 count) {
  char bytes[8];
  qToBigEndian(count, bytes);
  digest.add(QByteArrayView(bytes, 8));
}

struct SoundChunk {
  QByteArray id;
  qint64 offset = -1;
  qint64 size = 0;
};

// The one top-level "DSD " or "DST " chunk of a well-formed DSDIFF file.
std::optional<SoundChunk> findDffSoundChunk(const QString& path, const CancelFlagRef& cancel, QString& message) {
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) {
    message = QString::fromLocal8Bit(std::strerror(errno ? errno : EIO));
    return std::nullopt;
  }
  const auto size = static_cast<qint64>(file->size());
  if (size < 16 || size > kMaxFileSize) {
    message = QStringLiteral("Invalid DFF chapter layout size.");
    return std::nullopt;
  }
  Reader reader(*file, size, cancel, message);
  const QByteArray form = reader.read(0, 16);
  if (form.isEmpty()) return std::nullopt;
  if (!form.startsWith("FRM8") || form.mid(12, 4) != "DSD " ||
      static_cast<qint64>(qFromBigEndian<quint64>(form.constData() + 4)) + 12 != size) {
    reader.fail("Invalid DFF chapter form.");
    return std::nullopt;
  }
  std::vector<Chunk> top;
  if (!reader.chunks(16, size, top)) return std::nullopt;
  std::optional<SoundChunk> sound;
  for (const Chunk& chunk : top) {
    if (chunk.id != "DSD " && chunk.id != "DST ") continue;
    if (sound) {
      reader.fail("Multiple DFF sound chunks require explicit chapter review.");
      return std::nullopt;
    }
    sound = SoundChunk{chunk.id, chunk.offset, chunk.size};
  }
  if (!sound) reader.fail("DFF sound chunk is missing.");
  return sound;
}

}  // namespace

bool checkDffChapterPointers(const QString& source, const QString& rewritten, quint64 pointer, quint64& output,
                             const CancelFlagRef& cancel, QString& message) {
  QString sourceMessage;
  QString rewrittenMessage;
  const auto before = findDffSoundChunk(source, cancel, sourceMessage);
  const auto after = findDffSoundChunk(rewritten, cancel, rewrittenMessage);
  if (!before || !after) {
    message = before ? rewrittenMessage : sourceMessage;
    return false;
  }
  if (before->id != after->id || before->size != after->size) {
    message = QStringLiteral("DFF sound extent changed during chapter verification.");
    return false;
  }
  if (before->offset == after->offset) {
    output = pointer;
    return true;
  }
  const auto start = static_cast<quint64>(before->offset) + 12;
  if (pointer < start || pointer > start + static_cast<quint64>(before->size)) {
    message = QStringLiteral("DFF chapter pointer lies outside retained sound bytes.");
    return false;
  }
  const quint64 moved = pointer - static_cast<quint64>(before->offset) + static_cast<quint64>(after->offset);
  if (moved >= 4294967295ULL) {
    message = QStringLiteral("DFF chapter pointer exceeds bounds after relocation.");
    return false;
  }
  output = moved;
  return true;
}

QByteArray readDffIdentity(const QString& path, const CancelFlagRef& cancel, QString& message) {
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) {
    message = QStringLiteral("Cannot open the DFF file.");
    return {};
  }
  const auto size = static_cast<qint64>(file->size());
  if (size < 16 || size > kMaxFileSize) {
    message = QStringLiteral("DFF file size exceeds bounds.");
    return {};
  }
  Reader reader(*file, size, cancel, message);
  const QByteArray form = reader.read(0, 16);
  if (form.isEmpty()) return {};
  if (!form.startsWith("FRM8") || form.mid(12, 4) != "DSD ") return reader.fail("Invalid DFF Form.");
  std::vector<Chunk> top;
  if (!reader.chunks(16, size, top)) return {};

  Sha256 digest;
  digest.add(QByteArrayView("Sonmill DSDIFF identity v1"));
  digest.add(QByteArrayView("FRM8DSD "));
  for (const Chunk& chunk : top) {
    if (cancelRequested(cancel)) return reader.fail("Cancelled.");
    if (isId3(chunk)) continue;
    if (chunk.id == "PROP" || chunk.id == "DIIN") {
      const bool prop = chunk.id == "PROP";
      if (prop && chunk.size < 4) return reader.fail("Invalid DFF property container.");
      std::vector<Chunk> inner;
      if (!reader.chunks(chunk.offset + 12 + (prop ? 4 : 0), chunk.offset + 12 + chunk.size, inner)) return {};
      std::vector<Chunk> kept;
      for (const Chunk& sub : inner)
        if (!(prop ? isId3(sub) : sub.id == "DITI" || sub.id == "DIAR")) kept.push_back(sub);
      if (!prop && kept.empty()) continue;
      digest.add(chunk.id);
      addCount(digest, kept.size());
      if (prop) {
        const QByteArray type = reader.read(chunk.offset + 12, 4);
        if (type.isEmpty()) return {};
        if (type != "SND ") return reader.fail("Invalid DFF Sound Property.");
        digest.add(type);
      }
      for (const Chunk& sub : kept)
        if (!reader.hash(digest, sub.offset, sub.end() - sub.offset)) return {};
      continue;
    }
    if (!reader.hash(digest, chunk.offset, chunk.end() - chunk.offset)) return {};
  }
  if (currentFileSize(*file) != size) return reader.fail("DFF changed during verification.");
  return digest.result().toHex();
}

}  // namespace sonmill
