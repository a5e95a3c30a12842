#include "inspection/tta_stream.h"

#include "inspection/crc32.h"
#include "inspection/file_reads.h"
#include "media/regular_file.h"

#include <QtEndian>

namespace sonmill {
namespace {

constexpr qint64 kMaxFileSize = 4294967296LL;
constexpr qint64 kMaxFrames = 2000000;
constexpr qint64 kApeMinSize = 32;
constexpr qint64 kApeMaxSize = 16777216;
constexpr quint32 kApeMaxItems = 65536;
constexpr quint32 kApeHasHeader = 1u << 31;
constexpr quint32 kApeIsHeader = 1u << 29;

quint32 le32(const QByteArray& bytes, qint64 at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 le16(const QByteArray& bytes, qint64 at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }

bool zeroReserved(const QByteArray& block) { return block.mid(24, 8) == QByteArray(8, '\0'); }

bool validApeFooter(const QByteArray& footer) {
  const quint32 size = le32(footer, 12);
  return footer.startsWith("APETAGEX") && le32(footer, 8) == 2000 && size >= kApeMinSize && size <= kApeMaxSize &&
         le32(footer, 16) <= kApeMaxItems && (le32(footer, 20) & 0x3FFFFFFEu) == 0 && zeroReserved(footer);
}

// Items must fill the region exactly; false for any malformed item.
bool validApeItems(const QByteArray& items, quint32 count, const CancelFlagRef& cancel, bool& cancelled) {
  qint64 at = 0;
  for (quint32 i = 0; i < count; ++i) {
    if (cancelRequested(cancel)) {
      cancelled = true;
      return false;
    }
    if (items.size() - at < 8) return false;
    const quint32 valueSize = le32(items, at);
    const quint32 flags = le32(items, at + 4);
    if (flags >= 8 || (flags & 6) == 6) return false;
    const qint64 keyStart = at + 8;
    const qint64 keyEnd = items.indexOf('\0', keyStart);
    if (keyEnd < 0 || keyEnd - keyStart < 2 || keyEnd - keyStart > 255) return false;
    if (valueSize > static_cast<quint64>(items.size() - keyEnd - 1)) return false;
    at = keyEnd + 1 + valueSize;
  }
  return at == items.size();
}

// True when a whole, valid APEv2 tag ends at `tagEnd` and starts at `framesEnd`.
bool apeTagFits(const kolo::core::RegularFile& file, qint64 framesEnd, qint64 tagEnd, const CancelFlagRef& cancel,
                bool& cancelled) {
  if (tagEnd - framesEnd < kApeMinSize) return false;
  const auto footer = readExactly(file, tagEnd - kApeMinSize, kApeMinSize);
  if (!footer || !validApeFooter(*footer)) return false;
  const qint64 size = le32(*footer, 12);
  const quint32 count = le32(*footer, 16);
  const quint32 flags = le32(*footer, 20);
  if (size > tagEnd - framesEnd) return false;
  const qint64 itemsStart = tagEnd - size;
  if (flags & kApeHasHeader) {
    if (itemsStart - kApeMinSize != framesEnd) return false;
    const auto header = readExactly(file, framesEnd, kApeMinSize);
    if (!header || header->left(20) != footer->left(20) || le32(*header, 20) != (flags | kApeIsHeader) ||
        !zeroReserved(*header))
      return false;
  } else if (itemsStart != framesEnd) {
    return false;
  }
  const auto items = readExactly(file, itemsStart, size - kApeMinSize);
  return items && validApeItems(*items, count, cancel, cancelled);
}

}  // namespace

ElementaryFrameReport checkTtaStream(const kolo::core::RegularFile& file, qint64 start, const CancelFlagRef& cancel,
                                     QString& message) {
  message.clear();
  auto fail = [&](const char* text) {
    message = QString::fromUtf8(text);
    return ElementaryFrameReport{};
  };
  const qint64 size = currentFileSize(file);
  if (size < 0 || size > kMaxFileSize || start < 0 || size - start < 26) return fail("Invalid TTA header extent.");
  const auto header = readExactly(file, start, 22);
  if (!header || !header->startsWith("TTA1")) return fail("Missing TTA1 header.");
  const quint16 channels = le16(*header, 6);
  const quint16 bits = le16(*header, 8);
  const quint32 rate = le32(*header, 10);
  const quint32 samples = le32(*header, 14);
  if (le16(*header, 4) != 1 || channels < 1 || channels > 32 || bits < 8 || bits > 32 || rate < 1 || rate > 1000000 ||
      samples == 0 || le32(*header, 18) != crc32(QByteArrayView(*header).first(18)))
    return fail("Unsupported TTA PCM header or CRC.");
  // Never 0: the rate is at least 1.
  const qint64 frameLength = static_cast<qint64>(rate) * 256 / 245;
  const qint64 frames = (static_cast<qint64>(samples) + frameLength - 1) / frameLength;
  if (frames > kMaxFrames || 4 * frames + 4 > size - start - 22) return fail("TTA seek table exceeds bounds.");
  if (cancelRequested(cancel)) return fail("Cancelled.");
  const auto table = readExactly(file, start + 22, 4 * frames + 4);
  if (!table || le32(*table, 4 * frames) != crc32(QByteArrayView(*table).first(4 * frames)))
    return fail("Invalid TTA seek table CRC.");

  qint64 end = start + 22 + 4 * frames + 4;
  for (qint64 i = 0; i < frames; ++i) {
    if (cancelRequested(cancel)) return fail("Cancelled.");
    const qint64 frame = le32(*table, 4 * i);
    if (frame < 4 || frame > size - end) return fail("Truncated TTA encoded frame.");
    end += frame;
  }

  ElementaryFrameReport report;
  qint64 tagEnd = size;
  const bool tagFound = size - end >= 128 && readExactly(file, size - 128, 3).value_or(QByteArray()) == "TAG";
  if (tagFound) tagEnd = size - 128;
  bool cancelled = false;
  report.apeTrailer = apeTagFits(file, end, tagEnd, cancel, cancelled);
  if (cancelled) return fail("Cancelled.");
  const qint64 regionEnd = report.apeTrailer ? tagEnd : end;
  report.id3v1Trailer = tagFound && regionEnd == tagEnd;
  report.trailingBytes = end != (report.id3v1Trailer ? size - 128 : size);
  if (currentFileSize(file) != size) return fail("TTA changed during inspection.");
  report.framed = true;
  report.endOffset = end;
  return report;
}

}  // namespace sonmill
