#include "inspection/dff_identity.h"

#include "inspection/file_reads.h"
#include "media/regular_file.h"
#include "worker/sha256.h"

#include <QtEndian>

#include <cerrno>
#include <cstring>

namespace sonmill {
namespace {

constexpr qint64 kMinFileSize = 16;
constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qint64 kMaxPiece = 1048576;
constexpr size_t kMaxChunks = 65536;
constexpr size_t kMaxDstChunks = 2000002;
constexpr size_t kMaxDstFrames = 1000000;
constexpr qint64 kIndexEntry = 12;

// Fixed texts of the identity: changing any of them changes every identity.
constexpr char kIdentityLabel[] = "Sonmill DSDIFF identity v1";
constexpr char kVerifiedIndex[] = "DSTI frames";
constexpr char kOpaqueIndex[] = "DSTI opaque ";
static_assert(sizeof kIdentityLabel == 27 && sizeof kVerifiedIndex == 12 && sizeof kOpaqueIndex == 13);

struct DstFrame {
  qint64 offset = 0;
  qint64 size = 0;
};

void addCount(Sha256& digest, quint64 count) {
  char bytes[8];
  qToBigEndian(count, bytes);
  digest.add(QByteArrayView(bytes, 8));
}

QString openError() { return QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)); }

bool collectDstFrames(DffChunkReader& reader, const std::vector<DffChunk>& top, std::vector<DstFrame>& frames) {
  for (const DffChunk& chunk : top) {
    if (chunk.id != "DST ") continue;
    size_t count = 0;
    for (qint64 at = chunk.dataStart(); at < chunk.dataStart() + chunk.size;) {
      if (++count > kMaxDstChunks) return reader.fail("DFF DST chunk count exceeds bounds.");
      const auto sub = reader.readChunkHeader(at, chunk.dataStart() + chunk.size);
      if (!sub) return false;
      if (sub->id == "DSTF") {
        if (frames.size() >= kMaxDstFrames) return reader.fail("DFF DST frame count exceeds bounds.");
        frames.push_back({sub->dataStart(), sub->size});
      }
      at = sub->end();
    }
  }
  return true;
}

// An index whose entries name the frames is hashed by frame sizes only, so
// that moving the sound chunk keeps the identity.
bool hashFrameIndex(DffChunkReader& reader, Sha256& digest, const DffChunk& index, const std::vector<DstFrame>& frames,
                    const CancelFlagRef& cancel) {
  bool matches = !frames.empty() && index.size == kIndexEntry * static_cast<qint64>(frames.size());
  for (size_t j = 0; matches && j < frames.size(); ++j) {
    if (cancelRequested(cancel)) return reader.fail("Cancelled.");
    const QByteArray entry = reader.readBytes(index.dataStart() + kIndexEntry * static_cast<qint64>(j), kIndexEntry);
    if (entry.isEmpty()) return false;
    matches = static_cast<qint64>(qFromBigEndian<quint64>(entry.constData())) == frames[j].offset &&
              qFromBigEndian<quint32>(entry.constData() + 8) == frames[j].size;
  }
  if (!matches) {
    digest.add(QByteArrayView(kOpaqueIndex, sizeof kOpaqueIndex - 1));
    return reader.hashRange(digest, index.offset, index.end() - index.offset);
  }
  digest.add(QByteArrayView(kVerifiedIndex, sizeof kVerifiedIndex - 1));
  addCount(digest, frames.size());
  for (const DstFrame& frame : frames) addCount(digest, frame.size);
  return true;
}

bool hashContainer(DffChunkReader& reader, Sha256& digest, const DffChunk& chunk) {
  const bool prop = chunk.id == "PROP";
  if (prop && chunk.size < 4) return reader.fail("Invalid DFF property container.");
  std::vector<DffChunk> inner;
  if (!reader.readChunks(chunk.dataStart() + (prop ? 4 : 0), chunk.dataStart() + chunk.size, inner)) return false;
  std::vector<DffChunk> kept;
  for (const DffChunk& sub : inner)
    if (!(prop ? isDffId3Chunk(sub) : sub.id == "DITI" || sub.id == "DIAR")) kept.push_back(sub);
  if (!prop && kept.empty()) return true;
  digest.add(chunk.id);
  addCount(digest, kept.size());
  if (prop) {
    const QByteArray type = reader.readBytes(chunk.dataStart(), 4);
    if (type.isEmpty()) return false;
    if (type != "SND ") return reader.fail("Invalid DFF Sound Property.");
    digest.add(type);
  }
  for (const DffChunk& sub : kept)
    if (!reader.hashRange(digest, sub.offset, sub.end() - sub.offset)) return false;
  return true;
}

}  // namespace

bool isDffId3Chunk(const DffChunk& chunk) { return chunk.id == "ID3 " || chunk.id == "id3 "; }

DffChunkReader::DffChunkReader(const kolo::core::RegularFile& file, const CancelFlagRef& cancel, QString& message)
    : file_(file), cancel_(cancel), message_(message), size_(static_cast<qint64>(file.size())) {}

bool DffChunkReader::fail(const char* text) {
  message_ = QString::fromUtf8(text);
  return false;
}

QByteArray DffChunkReader::readBytes(qint64 offset, qint64 length) {
  if (cancelRequested(cancel_)) return fail("Cancelled."), QByteArray();
  if (offset < 0 || length < 0 || length > kMaxPiece || offset > size_ - length)
    return fail("DFF read extent exceeds bounds."), QByteArray();
  auto bytes = readExactly(file_, offset, length);
  if (!bytes) return fail("Cannot read complete DFF bytes."), QByteArray();
  return *bytes;
}

std::optional<DffChunk> DffChunkReader::readChunkHeader(qint64 offset, qint64 containerEnd) {
  if (offset < 0 || containerEnd > size_ || offset > containerEnd || containerEnd - offset < 12)
    return fail("Invalid DFF chunk extent."), std::nullopt;
  const QByteArray header = readBytes(offset, 12);
  if (header.isEmpty()) return std::nullopt;
  const quint64 size = qFromBigEndian<quint64>(header.constData() + 4);
  const auto room = static_cast<quint64>(containerEnd - offset - 12);
  if (size > room || size + (size & 1) > room) return fail("DFF chunk exceeds its container."), std::nullopt;
  return DffChunk{header.left(4), offset, static_cast<qint64>(size)};
}

bool DffChunkReader::readChunks(qint64 begin, qint64 end, std::vector<DffChunk>& list) {
  for (qint64 at = begin; at < end;) {
    if (list.size() >= kMaxChunks) return fail("DFF metadata chunk count exceeds bounds.");
    const auto chunk = readChunkHeader(at, end);
    if (!chunk) return false;
    list.push_back(*chunk);
    at = chunk->end();
  }
  return true;
}

bool DffChunkReader::hashRange(Sha256& hash, qint64 offset, qint64 length) {
  for (qint64 done = 0; done < length;) {
    const QByteArray piece = readBytes(offset + done, std::min(kMaxPiece, length - done));
    if (piece.isEmpty()) return false;
    hash.add(piece);
    done += piece.size();
  }
  return true;
}

std::optional<DffChunk> findDffSoundChunk(const QString& path, const CancelFlagRef& cancel, QString& message) {
  errno = 0;
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) {
    message = openError();
    return std::nullopt;
  }
  DffChunkReader reader(*file, cancel, message);
  if (reader.size() < kMinFileSize || reader.size() > kMaxFileSize)
    return reader.fail("Invalid DFF chapter layout size."), std::nullopt;
  const QByteArray form = reader.readBytes(0, 16);
  if (form.isEmpty()) return std::nullopt;
  if (!form.startsWith("FRM8") || form.mid(12, 4) != "DSD " ||
      qFromBigEndian<quint64>(form.constData() + 4) + 12 != static_cast<quint64>(reader.size()))
    return reader.fail("Invalid DFF chapter form."), std::nullopt;
  std::vector<DffChunk> top;
  if (!reader.readChunks(16, reader.size(), top)) return std::nullopt;
  std::optional<DffChunk> sound;
  for (const DffChunk& chunk : top) {
    if (chunk.id != "DSD " && chunk.id != "DST ") continue;
    if (sound) return reader.fail("Multiple DFF sound chunks require explicit chapter review."), std::nullopt;
    sound = chunk;
  }
  if (!sound) reader.fail("DFF sound chunk is missing.");
  return sound;
}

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
  const auto start = static_cast<quint64>(before->dataStart());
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
  errno = 0;
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) {
    message = openError();
    return {};
  }
  DffChunkReader reader(*file, cancel, message);
  if (reader.size() < kMinFileSize || reader.size() > kMaxFileSize)
    return reader.fail("DFF file size exceeds bounds."), QByteArray();
  const QByteArray form = reader.readBytes(0, 16);
  if (form.isEmpty()) return {};
  if (!form.startsWith("FRM8") || form.mid(12, 4) != "DSD ") return reader.fail("Invalid DFF Form."), QByteArray();
  std::vector<DffChunk> top;
  if (!reader.readChunks(16, reader.size(), top)) return {};
  std::vector<DstFrame> frames;
  if (!collectDstFrames(reader, top, frames)) return {};

  Sha256 digest;
  digest.add(QByteArrayView(kIdentityLabel, sizeof kIdentityLabel - 1));
  digest.add(QByteArrayView("FRM8DSD "));
  for (const DffChunk& chunk : top) {
    if (cancelRequested(cancel)) return reader.fail("Cancelled."), QByteArray();
    bool hashed = true;
    if (isDffId3Chunk(chunk)) continue;
    if (chunk.id == "PROP" || chunk.id == "DIIN")
      hashed = hashContainer(reader, digest, chunk);
    else if (chunk.id == "DSTI")
      hashed = hashFrameIndex(reader, digest, chunk, frames, cancel);
    else
      hashed = reader.hashRange(digest, chunk.offset, chunk.end() - chunk.offset);
    if (!hashed) return {};
  }
  if (currentFileSize(*file) != reader.size()) return reader.fail("DFF changed during verification."), QByteArray();
  return digest.result().toHex();
}

}  // namespace sonmill
